/*
 * Keeps a slider moving towards a fill derived from the heart count, and jolts the whole gauge on
 * damage. Heart events just set the target; Update does the moving, so several changes in a row
 * blend into one motion. The shake works on position alone, always relative to the resting place
 * recorded in Start.
 */
#include "game/level/presenter/HeartGauge.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Presenter::HeartGauge)

namespace Frostline::App::Presenter {

// One heart of 4 gives 0.07 + 0.93 * 0.25 = 0.3025. A maximum of zero or less counts as an empty
// share, which avoids the division.
float HeartGauge::TargetFor(int hearts, int heartMax) {
  const float share = heartMax > 0 ? static_cast<float>(hearts) / static_cast<float>(heartMax) : 0.0f;
  return Engine::Mathf::Lerp(MinFill, 1.0f, share);
}

void HeartGauge::Start() {
  slider_.Reset(GetComponent<Engine::Slider>());
  if (Engine::Slider* s = slider_.Get()) s->SetValueWithoutNotify(0.0f);
  lastCount_ = 0;
  target_ = 0.0f;
  // Must be read before any shake can run, since every shake returns here.
  rest_ = Position();

  Manager::GameController* game = Instance::game();
  if (!game) return;
  game->OnHeartDisplayObservable().Subscribe([this](int n) { OnHeart(n); }).AddTo(*this);
  game->OnEventObservable()
      .Where([](GameEvent e) { return e == GameEvent::HeartDamage; })
      .Subscribe([this] { Shake(); })
      .AddTo(*this);
}

void HeartGauge::OnHeart(int hearts) {
  if (hearts == lastCount_) return;
  lastCount_ = hearts;
  const Manager::GameController* game = Instance::game();
  // The maximum is read when the count changes, so a new HeartMax shows with the next different
  // count.
  target_ = TargetFor(hearts, game ? game->HeartMax : 0);
}

void HeartGauge::Update() {
  Engine::Slider* s = slider_.Get();
  if (!s || s->value() == target_) return;
  const float step = FillSpeed * Engine::Time::deltaTime();
  const float v = s->value();
  // Clamping makes the value land exactly on the target, which the equality test above relies on
  // to stop. With a step of 0.05, 0.28 goes to 0.3025, not 0.33.
  s->SetValueWithoutNotify(v < target_ ? std::min(v + step, target_) : std::max(v - step, target_));
}

void HeartGauge::Shake() {
  // A second hit ends the running shake and starts over from rest_, not from the displaced
  // position, so repeated hits cannot make the gauge drift.
  Engine::Tweens::KillTarget(this, false);
  const Engine::Vector3 from = rest_ + Engine::Vector3(ShakeOffset, ShakeOffset, 0.0f);
  SetPosition(from);
  Engine::Ref<HeartGauge> self(this);
  const Engine::Vector3 to = rest_;
  Engine::Tweens::Value(0.0f, 1.0f, ShakeSec,
                        [self, from, to](const float& t) {
                          if (HeartGauge* g = self.Get()) g->SetPosition(from + (to - from) * t);
                        })
      .SetEase(Engine::Ease::Shake)
      .SetTarget(this)
      .SetLink(*this)
      .OnComplete([self] {
        // Puts the gauge exactly at rest, whatever value the easing finished on.
        if (HeartGauge* g = self.Get()) g->SetPosition(g->rest_);
      });
}

// On an interface rect the resting place is its anchored position: the layout pass rewrites the local
// position whenever the canvas changes size.
Engine::Vector3 HeartGauge::Position() const {
  // The anchored position has two components, so z comes from the local position.
  if (const auto* rt = dynamic_cast<const Engine::RectTransform*>(transform())) {
    return Engine::Vector3(rt->anchoredPosition, rt->localPosition().z);
  }
  return transform()->localPosition();
}

// Has to use the same space as Position, or rest_ would be applied in the wrong coordinates. On a
// rect, z is left alone.
void HeartGauge::SetPosition(const Engine::Vector3& p) {
  if (auto* rt = dynamic_cast<Engine::RectTransform*>(transform())) {
    rt->SetAnchoredPosition(Engine::Vector2(p));
    return;
  }
  transform()->SetLocalPosition(p);
}

}  // namespace Frostline::App::Presenter
