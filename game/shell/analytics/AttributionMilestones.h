#pragma once
// Sends an attribution event when chosen stage numbers are completed ("stage10_complete", ...).
// Sits on the stage scene's root.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/assets/TypeInfo.h"

namespace Frostline::App::Game::Analytics {

class AttributionMilestones : public Engine::Behaviour {
 public:
  static constexpr std::array<int, 9> Milestones{10, 30, 50, 70, 100, 300, 500, 700, 1000};

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Analytics
