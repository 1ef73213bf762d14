#pragma once
// Starts the animator on its object in a state at a random point of its cycle, so identical
// animated props do not move in step.

#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "game/core/data/SmallRecords.h"

namespace Frostline::App::Game::Gimmick {

class AnimatorRandomStart : public Engine::Behaviour {
 public:
  std::string _StateName;
  int _Layer = 0;
  Frostline::Data::MinMaxDataFloat _NormalizedTime;
  FL_FIELDS(_StateName, _Layer, _NormalizedTime)

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Gimmick
