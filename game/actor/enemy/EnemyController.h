#pragma once
// An enemy's life: its record, Init with the game, Fine one frame after Init, playable exactly
// while the game is in Play, its first action, and Dead when its vitality runs out. An enemy's
// death does not end the stage.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "game/actor/Action.h"

namespace Frostline::App::Game::Actor {

class EnemyController : public Engine::Behaviour {
 public:
  FL_FIELDS(_InitAction)
  Action _InitAction = Action::None;  // the action set on creation

 protected:
  void Awake() override;
};

}  // namespace Frostline::App::Game::Actor
