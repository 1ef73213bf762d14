#pragma once
// Keeps its object upright under a turning parent: whenever its world rotation changes, it is set
// back to none.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class InverseRotation : public Engine::Behaviour {
 protected:
  void Update() override;
};

}  // namespace Frostline::Utility
