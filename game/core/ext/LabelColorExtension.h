#pragma once
// The alpha of a styled label, its outline included.

#include "engine/ui/Label.h"

namespace Frostline::Ext {

struct LabelColorExtension {
  static void SetColorA(Engine::Label& l, float a) {
    l.color.a = a;
    l.outlineColor.a = a;
  }
};

}  // namespace Frostline::Ext
