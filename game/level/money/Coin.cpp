/*
 * Keeps the on-screen coin total in step with the saved one and spawns coin pieces from a pool.
 * Awake keeps a single instance and collects the pool and canvas; Start shows the saved total
 * without animation and watches it for changes. A change goes to UpdateValue, which either writes
 * the number directly or starts a count that Update advances, along with icon pops. WatchStatus
 * separately shows or hides the canvas by game status.
 */
#include "game/level/money/Coin.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/rx/Rx.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/SceneManager.h"
#include "game/core/pooler/Pooler.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/level/money/MoneyCanvas.h"
#include "game/level/money/MoneyUnit.h"

namespace Frostline::App::Game::Money {

namespace {
int SavedCoin() {
  Manager::SaveManager* save = Instance::save();
  return save ? save->Game().Coin : 0;
}
}  // namespace

void Coin::Awake() {
  if (Coin* other = _Instance.Get(); other && other != this) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  _Instance.Reset(this);
  ICoinCounter::Register(this);
  if (auto* pool = GetComponentInChildren<Pooler::Pooler>(true)) {
    pool_.Reset(pool);
    pool->gameObject()->SetActive(true);
  }
  if (auto* canvas = GetComponentInChildren<Engine::Canvas>(true)) {
    _Canvas.Reset(canvas);
    _CanvasRect.Reset(canvas->rectTransform());
  }
}

void Coin::OnDestroy() {
  ICoinCounter::Unregister(this);
  // A duplicate turned away in Awake must not clear the surviving counter's reference.
  if (_Instance.Get() == this) _Instance.Reset();
}

void Coin::Start() {
  shown_ = target_ = SavedCoin();
  Show(shown_);
  popTimer_ = -1.0f;
  Engine::Rx::EveryValueChanged(*this, [] {
    return SavedCoin();
  }).Subscribe([this](int x) {
      UpdateValue(x);
    }).AddTo(*this);
  // The overlay follows the game status of each shown scene (and of the one open now).
  Engine::Rx::TimerFrame(1).Subscribe([this] { WatchStatus(); }).AddTo(*this);
  if (auto* scenes = Engine::FindObjectOfType<Manager::SceneManager>(true)) {
    scenes->OnChangeScene()
        .Where([](const Manager::SceneParam& p) { return p.Event == Manager::SceneEvent::Showed; })
        .DelayFrame(1)
        .Subscribe([this] { WatchStatus(); })
        .AddTo(*this);
  }
}

void Coin::WatchStatus() {
  Manager::GameController* game = Instance::game();
  if (!game) return;
  // One status subscription at a time: a newly shown scene replaces the last one's.
  status_ = game->OnStatusObservable().Subscribe([this](GameStatus s) {
    // A completed level brings the overlay up only in the default mode; statuses named in neither
    // branch leave it as it is.
    if (s == GameStatus::Top || (s == GameStatus::Complete && Instance::GameMode() == GameMode::Default)) {
      Show();
    } else if (s == GameStatus::Play || s == GameStatus::BonusStart) {
      Hide();
    }
  });
}

void Coin::Update() {
  if (countUp_.Advance(Engine::Time::deltaTime(), shown_)) Show(shown_);
  if (popTimer_ >= 0.0f) {
    popTimer_ += Engine::Time::deltaTime();
    // popTimer_ is negative while idle. A pop lasts 0.2 seconds, mapped to 0 to 1 on the curve, so
    // 0.05 seconds reads it at 0.25.
    if (_TransIcon) _TransIcon->SetLocalScale(Engine::Vector3(_IconCurve.Evaluate(popTimer_ / 0.2f)));
    if (popTimer_ >= 0.2f) popTimer_ = -1.0f;
  }
}

void Coin::UpdateValue(int x) {
  // Read before Cancel, because the restart below depends on the old count's state.
  const bool wasRunning = countUp_.running();
  const float remaining = countUp_.remainingDelay();
  countUp_.Cancel();
  target_ = x;
  // Only a rise of two or more is counted up: from 10, a 12 animates, while 11 or a lower value is
  // written at once.
  if (x > shown_ + 1) {
    float d = _Delay, length = 0.5f;
    if (wasRunning) {
      // Start together with the cancelled count, ending as late as a fresh one would.
      d = remaining;
      // With a _Delay of 0.8 and 0.3 left, the new count lasts 1.0 and ends at 1.3, just as 0.8 +
      // 0.5 would.
      length = _Delay - d + 0.5f;
    }
    countUp_.Start(shown_, x, d, length);
    // Plain work bound to this counter: timer streams allocated on every coin.
    Engine::RxScheduler& sched = Engine::RxScheduler::Get();
    const double now = Engine::Time::timeAsDouble();
    // Three pops at steps of 0.2 seconds, the length of one pop, so they run back to back.
    for (float at : {d, d + 0.2f, d + 0.4f}) {
      sched.ScheduleAt(now + std::max(static_cast<double>(at), 0.0), *this, [this] { popTimer_ = 0.0f; });
    }
  } else {
    shown_ = x;
    Show(x);
  }
}

void Coin::Show(int value) {
  if (_TextCoin) _TextCoin->text = std::to_string(value);
}

void Coin::Show() {
  if (_Canvas) _Canvas->SetEnabled(true);
}

void Coin::Hide() {
  if (_Canvas) _Canvas->SetEnabled(false);
}

void Coin::SetCamera(Engine::GameObject* root) {
  if (!_Canvas) return;
  if (!root) {
    _Canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    _Canvas->worldCamera.Reset();
    return;
  }
  std::vector<Engine::Camera*> cams = root->GetComponentsInChildren<Engine::Camera>(true);
  Engine::Camera* pick = nullptr;
  // A lone camera is taken whatever it draws; among several, the first that draws the UI layer
  // wins, else the first found. With none, the canvas keeps its present mode.
  if (cams.size() == 1) {
    pick = cams[0];
  } else {
    const uint32_t ui = Layer::Mask(Layer::UI);
    for (Engine::Camera* c : cams) {
      if (c->cullingMask & ui) {
        pick = c;
        break;
      }
    }
    if (!pick && !cams.empty()) pick = cams[0];
  }
  if (!pick) return;
  _Canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
  _Canvas->worldCamera.Reset(dynamic_cast<Engine::ICanvasCamera*>(pick));
}

void Coin::CreateCoin(Engine::Vector2 pos, int num, float rangeScale, MoneyCanvas* canvas) {
  if (!pool_) return;
  MoneyUnit::Param p;
  p.Pos = pos;
  p.CoinCanvas.Reset(canvas);
  p.RangeScale = rangeScale;
  // The coins of one call share the same parameters; a num of zero or less spawns none.
  for (int i = 0; i < num; ++i) {
    pool_->Activate([&p](Pooler::Holder*) {
      Pooler::Param param;
      param.Asset = p;
      return param;
    });
  }
}

}  // namespace Frostline::App::Game::Money

FL_TYPE(Frostline::App::Game::Money::Coin)
