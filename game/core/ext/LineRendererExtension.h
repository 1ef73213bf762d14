#pragma once
// The alpha of both ends of a line.

#include "engine/render/LineRenderer.h"

namespace Frostline::Ext {

struct LineRendererExtension {
  static void SetColorA(Engine::LineRenderer& l, float a) {
    l.startColor.a = a;
    l.endColor.a = a;
  }
};

}  // namespace Frostline::Ext
