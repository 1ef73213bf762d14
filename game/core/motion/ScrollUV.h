#pragma once
// Scrolls the main texture of its renderer's material at a steady speed (water, snow drift).

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace Frostline::Utility {

class ScrollUV : public Engine::Behaviour {
 public:
  Engine::Vector2 _Speed{0.0f};
  FL_FIELDS(_Speed)

  // Offset `o` moved by `step`, each component wrapped into 0..1.
  static Engine::Vector2 Wrap(Engine::Vector2 o, Engine::Vector2 step);

 protected:
  void Update() override;
};

}  // namespace Frostline::Utility
