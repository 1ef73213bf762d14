#pragma once
// Lets every collider below one object pass through every collider below another (a ragdoll and
// the body it hangs from, say).

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Frostline::Utility {

class IgnoreCollisionGroup : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::GameObject> _Object0;
  Engine::Ref<Engine::GameObject> _Object1;
  FL_FIELDS(_Object0, _Object1)

 protected:
  void Start() override;
};

}  // namespace Frostline::Utility
