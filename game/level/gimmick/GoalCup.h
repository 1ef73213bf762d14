#pragma once
// The cup on the top step: the skater's arrival lifts it with a little overshoot, then it goes.

#include "game/level/gimmick/GimmickBase.h"

namespace Frostline::App::Game::Gimmick {

class GoalCup : public GimmickBase {
 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Gimmick
