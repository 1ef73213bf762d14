#pragma once
// Shows its targets once the game reaches a given status, e.g. the stage's music object when play
// begins, so that what they start on enabling starts then.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/Enums.h"

namespace Frostline::App::Game::Gimmick {

class StatusActivator : public Engine::Behaviour {
 public:
  GameStatus _Status = GameStatus::Play;
  std::vector<Engine::Ref<Engine::GameObject>> _Targets;
  FL_FIELDS(_Status, _Targets)

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Gimmick
