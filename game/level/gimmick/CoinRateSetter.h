#pragma once
// A coin-rate plate on a goal step: shows its rate ("x1.5") and sets the run's money rate when the
// skater reaches it. The rate is the goal coin rate at the plate's place among its siblings.

#include <memory>

#include "game/core/data/DataGame.h"
#include "game/level/gimmick/GimmickBase.h"

namespace Frostline::App::Game::Gimmick {

class CoinRateSetter : public GimmickBase {
 public:
  std::shared_ptr<Frostline::Data::DataGame> _DataGame;
  FL_FIELDS(_DataGame)

  float rate() const { return rate_; }

 protected:
  void Start() override;

 private:
  float rate_ = 1.0f;
};

}  // namespace Frostline::App::Game::Gimmick
