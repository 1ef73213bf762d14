#pragma once
// Holds the animator on its object back for a random delay, so identical animated props do not
// move in step.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "game/core/data/SmallRecords.h"

namespace Frostline::App::Game::Gimmick {

class AnimatorDelayStart : public Engine::Behaviour {
 public:
  Frostline::Data::MinMaxDataFloat _Delay;  // seconds
  FL_FIELDS(_Delay)

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Gimmick
