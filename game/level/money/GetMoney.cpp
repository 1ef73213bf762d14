/*
 * Mirrors each money event into the text beside it and arranges a single coin burst when the run
 * completes. The burst is a chain on the status stream that ends in the Coin overlay, starting
 * from this object's screen position.
 */
#include "game/level/money/GetMoney.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/level/money/Coin.h"

namespace Frostline::App::Game::Money {

// Thresholds are tested from the top down, so each test needs just a lower bound: 8 fails the
// first and gives 15. Zero and negative steps fall through to 5.
int GetMoney::BurstCount(int goalSteps) {
  if (goalSteps > 8) return 20;
  if (goalSteps >= 7) return 15;
  if (goalSteps >= 4) return 10;
  return 5;
}

void GetMoney::Start() {
  Manager::GameController* game = Instance::game();
  if (!game) return;
  game->OnMoneyObservable()
      .Subscribe([this](int v) {
        if (auto* text = GetComponent<Engine::Text>()) text->text = std::to_string(v);
      })
      .AddTo(*this);
  // First comes before the money test, so the first Complete uses up the chain: if the run has no
  // money then, no later Complete can burst.
  game->OnStatusObservable()
      .First([](GameStatus s) { return s == GameStatus::Complete; })
      .Where([game](GameStatus) { return game->Money() > 0; })
      .Delay(0.2)
      .Subscribe([this] {
        // Looked up again here because the overlay or the controller may have gone during the
        // delay.
        Coin* coin = Coin::Get();
        Manager::GameController* g = Instance::game();
        if (!coin || !g) return;
        auto* canvas = GetComponentInParent<Engine::Canvas>(true);
        const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(
            canvas ? canvas->eventCamera() : nullptr, transform()->position());
        coin->CreateCoin(screen, BurstCount(g->GoalStepNum), 2.0f, nullptr);
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Money

FL_TYPE(Frostline::App::Game::Money::GetMoney)
