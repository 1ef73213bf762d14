#pragma once
// A coin pickup: collected on the first skater contact in any pose through the MoneyMover beside it.

#include "game/level/gimmick/HeartBase.h"

namespace Frostline::App::Game::Gimmick {

class Money : public HeartBase {
 protected:
  void OnStart() override;
};

}  // namespace Frostline::App::Game::Gimmick
