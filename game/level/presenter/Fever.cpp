/*
 * Draws the fever state read from the skater's DataActor. Bind attaches to the player once and is
 * retried from Update until it succeeds. After that, pose-count changes drive the heart slider and
 * the choice of visible parts, while Update refills the two time sliders on each frame of a spin.
 */
#include "game/level/presenter/Fever.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/foundation/Def.h"

FL_TYPE(Frostline::App::Presenter::Fever)

namespace Frostline::App::Presenter {

namespace {

// Both helpers accept an unset reference, so a layout may leave out parts of the gauge.
template <class T>
void SetShown(const Engine::Ref<T>& c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
void SetValue(const Engine::Ref<Engine::Slider>& s, float v) {
  if (s) s->SetValueWithoutNotify(v);
}

}  // namespace

void Fever::Start() {
  SetShown(_TextLogo2, true);
  SetShown(_TextLogo, false);
  SetValue(_SliderHeart, 0.0f);
  SetValue(_SliderFever, 0.0f);
  SetValue(_SliderFeverAdd, 0.0f);
  Bind();
  ApplyLook();
  if (_TextDebug) _TextDebug->SetEnabled(false);
}

bool Fever::Bind() {
  // An existing hub means the subscriptions below are already made; going on would double them.
  if (hub_) return true;
  Engine::GameObject* player = Def::Player();
  auto* hub = player ? player->GetComponent<Game::Actor::Provider>() : nullptr;
  if (!hub) return false;
  hub_.Reset(hub);
  data_ = std::dynamic_pointer_cast<Game::Actor::DataActor>(hub->Data);
  if (data_) {
    // The watcher holds the record weakly, so it does not keep it alive, and reads 0 once it is
    // gone.
    std::weak_ptr<Game::Actor::DataActor> weak = data_;
    Engine::Rx::EveryValueChanged(*this, [weak] {
      auto d = weak.lock();
      return d ? d->PoseSuccessCount : 0;
    }).Subscribe([this](int c) {
        OnPoseCount(c);
      }).AddTo(*this);
  }
  hub->OnActionObservable()
      .Where([](Game::Actor::Action a) { return a == Game::Actor::Action::GoalJump; })
      .Subscribe([this] { gameObject()->SetActive(false); })
      .AddTo(*this);
  return true;
}

void Fever::OnPoseCount(int count) {
  // Three poses with a SpinNum of 5 give 0.6.
  const float g = static_cast<float>(count) / SpinNum();
  if (Engine::Slider* s = _SliderHeart.Get()) {
    // The previous tween is stopped first, or two would write the same slider. The new one starts
    // from the value now shown, so quick poses do not make the gauge jump.
    Engine::Tweens::KillTarget(s, false);
    if (g > 0.0f) {
      Engine::Ref<Engine::Slider> ref(s);
      Engine::Tweens::Value(s->value(), g, HeartTweenSec,
                            [ref](const float& v) {
                              if (Engine::Slider* r = ref.Get()) r->SetValueWithoutNotify(v);
                            })
          .SetEase(Engine::Ease::Linear)
          .SetTarget(s)
          .SetLink(*this);
    } else {
      // A count back at zero empties the gauge at once, without a tween.
      s->SetValueWithoutNotify(g);
    }
  }
  ApplyLook();
}

// Runs from Start and on pose-count changes, not per frame; without a record it picks the no-fever
// look.
void Fever::ApplyLook() {
  const bool spin = data_ && data_->IsSpin;
  SetShown(_SliderFever, spin);
  SetShown(_SliderFeverAdd, spin);
  SetShown(_FeverHeart, spin);
  SetShown(_TextLogo, spin);
  SetShown(_TextLogo2, !spin);
}

void Fever::Update() {
  // The skater may be built after the display.
  if (!Bind()) return;
  if (!data_ || !data_->IsSpin) return;
  const float total = SpinTimer();
  // The smaller of the two timers keeps the front bar from passing the one behind. With 2 of 4
  // seconds left, the fill is 0.07 + 0.93 * 0.5 = 0.535.
  SetValue(_SliderFever,
           Engine::Mathf::Lerp(MinFill, 1.0f, std::min(data_->SpinTimer, data_->SpinTotalTimer) / total));
  SetValue(_SliderFeverAdd, Engine::Mathf::Lerp(MinFill, 1.0f, data_->SpinTotalTimer / total));
}

// At least 1, because OnPoseCount divides by it, even with no hub or a zero setting.
float Fever::SpinNum() const {
  const Game::Actor::Provider* hub = hub_.Get();
  const int n = hub ? hub->DataParam().SpinNum : 0;
  return static_cast<float>(std::max(n, 1));
}

// Also a divisor: a missing or non-positive time is replaced by 1.
float Fever::SpinTimer() const {
  const Game::Actor::Provider* hub = hub_.Get();
  const float t = hub ? hub->DataParam().SpinTimer : 0.0f;
  return t > 0.0f ? t : 1.0f;
}

}  // namespace Frostline::App::Presenter
