#pragma once
// A camera that draws effects over its parent camera's view: it takes on the parent's lens and
// target, and keeps its own clear mode, culling mask and depth.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class EffectCamera : public Engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Frostline::Utility
