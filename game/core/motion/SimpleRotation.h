#pragma once
// Spins its object about an axis at a steady speed.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace Frostline::Utility {

class SimpleRotation : public Engine::Behaviour {
 public:
  Engine::Vector3 _Axis{0.0f, 1.0f, 0.0f};
  float _Speed = 0.0f;  // degrees per second
  FL_FIELDS(_Axis, _Speed)

 protected:
  void Update() override;
};

}  // namespace Frostline::Utility
