#pragma once
// The level number label: the text table's "Level" entry with the level number shown to the player.

#include "engine/core/Behaviour.h"

namespace Frostline::App::Presenter {

class LevelNo : public Engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Frostline::App::Presenter
