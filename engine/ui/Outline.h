#pragma once
// Outline effect for the Text on the same object; switch it with SetEnabled.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {

class Outline : public Behaviour {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1.0f, -1.0f};  // canvas units
};

}  // namespace Engine
