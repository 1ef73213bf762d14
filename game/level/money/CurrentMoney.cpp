/*
 * Turns money events into the number on screen. UpdateValue either writes the new total at once or
 * hands it to the CountUp, which Update advances each frame and Show prints. The displayed number
 * is shared by both paths, so a new event carries on from what the player currently sees.
 */
#include "game/level/money/CurrentMoney.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Image.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"
#include "game/level/money/Coin.h"

namespace Frostline::App::Game::Money {

void CurrentMoney::Start() {
  if (Instance::GameMode() == GameMode::Bonus) {
    gameObject()->SetActive(false);
    return;
  }
  text_.Reset(GetComponentInChildren<Engine::Text>(true));
  if (auto* image = GetComponentInChildren<Engine::Image>(true)) icon_.Reset(image->transform());
  shown_ = target_ = 0;
  length_ = delay_ = 0.5f;
  popTimer_ = -1.0f;
  Show(0);
  if (Manager::GameController* game = Instance::game()) {
    game->OnMoneyObservable().Subscribe([this](int x) { UpdateValue(x); }).AddTo(*this);
  }
  if (Engine::GameObject* player = Def::Player()) {
    if (auto* prov = player->GetComponent<Actor::Provider>()) {
      // Zero times make CountUp reach its target on its next Advance, so a count started from rest
      // after the goal jump takes one frame.
      prov->OnActionObservable()
          .Where([](Actor::Action a) { return a == Actor::Action::GoalJump; })
          .Subscribe([this] { length_ = delay_ = 0.0f; })
          .AddTo(*this);
    }
  }
}

void CurrentMoney::Update() {
  if (countUp_.Advance(Engine::Time::deltaTime(), shown_)) Show(shown_);
  if (popTimer_ >= 0.0f) {
    popTimer_ += Engine::Time::deltaTime();
    // The curve belongs to the Coin overlay; without that overlay the timer still runs out, but
    // the icon keeps its scale.
    if (Coin* coin = Coin::Get(); coin && icon_) {
      icon_->SetLocalScale(Engine::Vector3(coin->IconAnimCurve().Evaluate(popTimer_ / 0.2f)));
    }
    if (popTimer_ >= 0.2f) popTimer_ = -1.0f;
  }
}

void CurrentMoney::UpdateValue(int x) {
  const bool wasRunning = countUp_.running();
  const float remaining = countUp_.remainingDelay();
  countUp_.Cancel();
  target_ = x;
  // With 10 shown, 11 or any lower value is written directly, while 12 starts a count.
  if (x > shown_ + 1) {
    if (wasRunning) {
      // Keep the cancelled count's start; what remains of the wait is added to the count.
      length_ += delay_ - remaining;
      delay_ = remaining;
    }
    countUp_.Start(shown_, x, delay_, length_);
    // Plain work bound to this counter: a timer stream allocated on every coin.
    Engine::RxScheduler::Get().ScheduleAt(Engine::Time::timeAsDouble() + 0.5, *this, [this] { popTimer_ = 0.0f; });
  } else {
    shown_ = x;
    Show(x);
  }
}

void CurrentMoney::Show(int value) {
  if (text_) text_->text = std::to_string(value);
}

}  // namespace Frostline::App::Game::Money

FL_TYPE(Frostline::App::Game::Money::CurrentMoney)
