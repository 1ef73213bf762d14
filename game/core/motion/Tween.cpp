/*
 * Turns the component's fields into one running engine tween. Awake records the rest pose, Play
 * builds the tween through Begin and applies ease, delay and loops, and completion is passed on to
 * the Call of the components on the target object. Everything works through the one handle
 * `tween_`, so a replay, a reset or a disable first kills what is running.
 */
#include "game/core/motion/Tween.h"

#include "engine/assets/EnumRegistry.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Frostline::Utility::Tween {

void Tween::Awake() {
  _RectTransform = dynamic_cast<Engine::RectTransform*>(transform());
  // On a canvas the rest place is the anchored position, elsewhere the world position; ResetTween
  // makes the same choice when it writes it back.
  if (_RectTransform) {
    _DefaultPos = Engine::Vector3(_RectTransform->anchoredPosition, transform()->localPosition().z);
  } else {
    _DefaultPos = transform()->position();
  }
  _DefaultRotation = transform()->rotation();
  _DefaultScale = transform()->localScale();
}

void Tween::Start() {
  ranStart_ = true;
  if (_StartType == StartType::Auto || _StartType == StartType::AutoOnce) Play();
}

void Tween::OnEnable() {
  if (!ranStart_) return;  // the first enabling plays from Start
  // Coming back rewinds to the rest pose for each start type, but only Auto plays again; AutoOnce
  // has had its run from Start.
  ResetTween();
  if (_StartType == StartType::Auto) Play();
}

// The object stays where the tween left it until the next enabling resets it.
void Tween::OnDisable() { tween_.Kill(); }

void Tween::Play() {
  tween_.Kill();  // a replay takes over from a run still going
  tween_ = Begin();
  if (!tween_.IsActive()) return;
  // An overshoot of 1, the field's default, means "not set" and selects the engine's default.
  if (_Ease != Engine::Ease::Unset) tween_.SetEase(_Ease, _OverShoot != 1.0f ? _OverShoot : Engine::kDefaultOvershoot);
  if (_Delay > 0.0f) tween_.SetDelay(_Delay);
  if (_LoopCount > 0) tween_.SetLoops(_LoopCount, Engine::LoopType::Restart);
  if (_LoopPingPong > 0) tween_.SetLoops(_LoopPingPong, Engine::LoopType::Yoyo);
  tween_.SetLink(*this);
  if (_TargetComplete) tween_.OnComplete([this] { NotifyCompleted(); });
}

Engine::Tween Tween::Begin() {
  Engine::Transform& t = *transform();
  switch (_Action) {
    case Action::Move:
      // A single target wins over the list, and the list over `_TargetVec3`. Target positions are
      // read once here, so a target that moves later is not followed.
      if (Engine::Transform* target = _Target.Get()) return Engine::Tweens::Move(t, target->position(), _Sec);
      if (!_Targets.empty()) {
        std::vector<Engine::Vector3> points;
        points.reserve(_Targets.size());
        for (const auto& p : _Targets) {
          if (Engine::Transform* tr = p.Get()) points.push_back(tr->position());
        }
        Engine::Tweens::PathOptions options;
        options.orient = true;
        return Engine::Tweens::Path(t, std::move(points), _Sec, options);
      }
      if (Engine::RectTransform* rt = _RectTransform) {
        return Engine::Tweens::To<Engine::Vector2>([rt] { return rt->anchoredPosition; },
                                                   [rt](const Engine::Vector2& v) { rt->SetAnchoredPosition(v); },
                                                   Engine::Vector2(_TargetVec3), _Sec)
            .SetTarget(&t);
      }
      return Engine::Tweens::Move(t, _TargetVec3, _Sec);
    case Action::MoveLocal:
      return Engine::Tweens::LocalMove(t, _TargetVec3, _Sec);
    case Action::Scale:
      return Engine::Tweens::Scale(t, _TargetVec3, _Sec);
    case Action::Rotation:
      return Engine::Tweens::Rotate(t, _TargetVec3, _Sec);
    case Action::Alpha:
      return BeginAlpha();
    default:
      return {};
  }
}

Engine::Tween Tween::BeginAlpha() {
  // A replay starts from the alpha remembered by the first run; ResetTween does not restore it.
  if (_DefaultAlpha) SetAlpha(*_DefaultAlpha);
  return Engine::Tweens::Value(0.0f, 1.0f, _Sec,
                               [this, from = std::optional<float>()](const float& f) mutable {
                                 // The start alpha is read on the first update, not when the tween
                                 // is built, and kept for later loops. From 1 to a target of 0.2,
                                 // half way gives 1 + (0.2 - 1) * 0.5 = 0.6.
                                 if (!from) from = CurrentAlpha();
                                 SetAlpha(*from + (_TargetAlpha - *from) * f);
                               })
      .SetTarget(transform())
      .OnStart([this] {
        if (!_DefaultAlpha) _DefaultAlpha = CurrentAlpha();
      });
}

float Tween::CurrentAlpha() const {
  if (_RectTransform) {
    // The first graphic found speaks for them all, though SetAlpha writes to each one below.
    if (auto* g = GetComponentInChildren<Engine::Graphic>(true)) return g->color.a;
    return 1.0f;
  }
  if (auto* r = GetComponentInChildren<Engine::Renderer>(true)) {
    if (Engine::Material* m = r->material()) return m->color().a;
  }
  return 1.0f;
}

void Tween::SetAlpha(float a) {
  if (_RectTransform) {
    for (Engine::Graphic* g : GetComponentsInChildren<Engine::Graphic>(true)) g->color.a = a;
    return;
  }
  for (Engine::Renderer* r : GetComponentsInChildren<Engine::Renderer>(true)) {
    if (Engine::Material* m = r->material()) {
      Engine::Color c = m->color();
      c.a = a;
      m->SetColor(c);
    }
  }
}

void Tween::NotifyCompleted() {
  Engine::Transform* target = _TargetComplete.Get();
  if (!target) return;
  // The calls are made directly, so a waiting tween starts within this one's completion.
  for (ITweenCompleted* c : target->gameObject()->GetComponents<ITweenCompleted>()) c->Call();
}

void Tween::Call() {
  if (_StartType == StartType::WaitOrder) {
    // The count starts at 1 and rises after the test: with `_WaitOrder` 3 the calls see 1, 2 and
    // 3, and the third plays. Later calls do not match until ResetTween sets it back to 1.
    if (_WaitCount == _WaitOrder) Play();
  } else if (_StartType == StartType::Wait) {
    Play();
  }
  ++_WaitCount;
}

void Tween::ResetTween() {
  tween_.Kill();
  if (_RectTransform) {
    _RectTransform->SetAnchoredPosition(Engine::Vector2(_DefaultPos));
  } else {
    transform()->SetPosition(_DefaultPos);
  }
  transform()->SetRotation(_DefaultRotation);
  transform()->SetLocalScale(_DefaultScale);
  _WaitCount = 1;
}

}  // namespace Frostline::Utility::Tween

FL_ENUM(Frostline::Utility::Tween::Tween::Action, Move, MoveLocal, Scale, Rotation, Alpha)
FL_ENUM(Frostline::Utility::Tween::Tween::StartType, Auto, AutoOnce, Wait, WaitOrder)
FL_TYPE(Frostline::Utility::Tween::Tween)
