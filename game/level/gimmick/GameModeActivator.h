#pragma once
// Shows one set of objects in ordinary stages and another in bonus stages.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Frostline::App::Game::Gimmick {

class GameModeActivator : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Engine::Transform>> _ModeDefault;
  std::vector<Engine::Ref<Engine::Transform>> _ModeBonus;
  FL_FIELDS(_ModeDefault, _ModeBonus)

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Gimmick
