#pragma once
// Detaches its object from its parent and keeps it across scene loads (music, managers' helpers).

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class DontDestroy : public Engine::Behaviour {
 protected:
  void Awake() override;
};

}  // namespace Frostline::Utility
