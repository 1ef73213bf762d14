/*
 * Each frame moves the material's main texture offset on by speed times frame time; the material
 * itself holds the scroll position, so no state is kept here.
 */
#include "game/core/motion/ScrollUV.h"

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Frostline::Utility {

Engine::Vector2 ScrollUV::Wrap(Engine::Vector2 o, Engine::Vector2 step) {
  o += step;
  // Subtracting the floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
  o.x -= std::floor(o.x);
  o.y -= std::floor(o.y);
  return o;
}

void ScrollUV::Update() {
  Engine::Renderer* r = GetComponent<Engine::Renderer>();
  Engine::Material* m = r ? r->material() : nullptr;
  if (!m) return;
  m->SetMainTextureOffset(Wrap(m->mainTextureOffset(), _Speed * Engine::Time::deltaTime()));
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::ScrollUV)
