#pragma once
// Marks a UI area whose touches belong to the UI: while a finger is down on it,
// UIManager::IsOperation is true.
#include "engine/core/Behaviour.h"

namespace Frostline::Core::UI {

class UIOperator : public Engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Frostline::Core::UI
