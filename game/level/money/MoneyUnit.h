#pragma once
// One flying coin picture of the overlay's pool: bursts out from a screen point, waits, then flies
// into the overlay's coin icon and goes back to the pool.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Frostline::App::Pooler {
struct Param;
}

namespace Frostline::App::Game::Money {

class MoneyCanvas;

class MoneyUnit : public Engine::Behaviour {
 public:
  struct Param {
    Engine::Vector2 Pos{0.0f};            // screen point the coins burst from
    Engine::Ref<MoneyCanvas> CoinCanvas;  // draw on this canvas instead of the overlay's
    float RangeScale = 1.0f;
  };

 protected:
  void Awake() override;

 private:
  void Activate(const Param& p);
};

}  // namespace Frostline::App::Game::Money
