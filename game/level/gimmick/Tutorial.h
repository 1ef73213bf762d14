#pragma once
// The how-to-play hint: shown until the player first moves the pose slider away from its middle or
// clears a level, which the save remembers so the hint is not shown again. Never shown in bonus stages.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Gimmick {

class Tutorial : public Engine::Behaviour {
 public:
  // The slider's value before the player touches it.
  static constexpr float SliderStart = 0.5f;

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Gimmick
