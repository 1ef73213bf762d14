#pragma once
// The alpha of a 3D text.

#include "engine/render/TextMesh.h"

namespace Frostline::Ext {

struct TextMeshExtension {
  static void SetColorA(Engine::TextMesh& t, float a) { t.color.a = a; }
};

}  // namespace Frostline::Ext
