#pragma once
// Brings objects a scene needs from their templates when the scene starts, each as a new root.

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class TemplateSetter : public Engine::Behaviour {
 public:
  std::vector<std::shared_ptr<Engine::Prefab>> _Lists;
  FL_FIELDS(_Lists)

 protected:
  void Awake() override;
};

}  // namespace Frostline::Utility
