#pragma once
// Shows the next bonus costume's picture, or a stand-in image once every bonus costume is owned.

#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Shop {

class BonusThumbnailChanger : public Engine::Behaviour {
 public:
 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Shop
