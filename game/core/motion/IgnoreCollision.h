#pragma once
// Lets two colliders pass through each other.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Frostline::Utility {

class IgnoreCollision : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Collider> _Collider0;
  Engine::Ref<Engine::Collider> _Collider1;
  FL_FIELDS(_Collider0, _Collider1)

 protected:
  void Start() override;
};

}  // namespace Frostline::Utility
