/*
 * Moves one small heart out of its holder to a slot on a ring, then starts its flight. Spread
 * activates and reparents the object, tweens it for 0.3 s and, at the end, schedules Heart::Action
 * after a random wait. The callbacks check Refs because the heart can disappear between these
 * steps.
 */
#include "game/level/gimmick/HeartBurst.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/rx/RxScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/level/gimmick/Heart.h"

namespace Frostline::App::Game::Gimmick {

void HeartBurst::Spread(Engine::Transform& moved, Engine::Transform* parent, Heart& heart, int index, int count) {
  // Height over the eased progress: up to 1 at 0.3, then down to 0.5, where the heart ends. As
  // OutSine starts fast, progress 0.3 comes after about 0.06 s.
  static const Engine::AnimationCurve rise({{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 0.5f}});
  moved.gameObject()->SetActive(true);
  moved.SetParent(parent, true);
  const Engine::Vector3 s = moved.position();
  // Slots split the full circle evenly: with count 4, index 1 lies at 90 degrees and index 2 at
  // 180. A count of 0 or less is treated as 1 to avoid dividing by zero.
  const Engine::Vector3 out =
      Engine::Quat::AngleAxis(360.0f / float(count > 0 ? count : 1) * float(index), Engine::Vec3::up) *
      Engine::Vec3::forward;
  const Engine::Vector3 target = s + out;
  Engine::Ref<Engine::Transform> tr(&moved);
  Engine::Ref<Heart> h(&heart);
  Engine::Tweens::Value(
      0.0f, 1.0f, 0.3f,
      [tr, s, target](const float& v) {
        Engine::Transform* x = tr.Get();
        if (!x) return;
        const Engine::Vector3 up = x->parent() ? x->parent()->up() : Engine::Vec3::up;
        x->SetPosition(s + (target - s) * Engine::Mathf::Clamp01(v) + up * rise.Evaluate(v));
      })
      .SetEase(Engine::Ease::OutSine)
      .SetLink(heart)
      .OnComplete([h] {
        Heart* small = h.Get();
        if (!small) return;
        // A plain timer bound to the heart: the stream form allocated on every pick-up.
        const double wait = Engine::Random::Range(0.0f, 0.3f);
        Engine::RxScheduler::Get().ScheduleAt(Engine::Time::timeAsDouble() + std::max(wait, 0.0), *small, [h] {
          if (Heart* x = h.Get()) x->Action();
        });
      });
}

}  // namespace Frostline::App::Game::Gimmick
