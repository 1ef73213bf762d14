#pragma once
// The result screen's coin text: shows the run's coins and, on a completed run that earned some,
// bursts coin pictures into the overlay, more for more goal steps.

#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Money {

class GetMoney : public Engine::Behaviour {
 public:
  // Pictures burst for this many goal steps: 20 above 8, 15 for 7-8, 10 for 4-6, 5 below 4.
  static int BurstCount(int goalSteps);

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Money
