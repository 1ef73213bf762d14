#pragma once
// One-line edits of a plain UI label's text and alpha.

#include <string>
#include "engine/ui/Text.h"

namespace Frostline::Ext {

struct TextExtension {
  static void SetText(Engine::Text& t, std::string text) { t.text = std::move(text); }
  static void SetColorA(Engine::Text& t, float a) { t.color.a = a; }
};

}  // namespace Frostline::Ext
