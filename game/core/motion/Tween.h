#pragma once
// A tween set up in the assets: moves, scales, turns or fades its object once or in loops, on its
// own or when the tweens chained to it report completion. Chains: a tween names the object whose
// `ITweenCompleted` components it tells when it completes; one set to wait starts on the call (or,
// with `WaitOrder`, on the n-th call).

#include <optional>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/motion/ITweenCompleted.h"

namespace Engine {
class RectTransform;
}

namespace Frostline::Utility::Tween {

class Tween : public Engine::Behaviour, public ITweenCompleted {
 public:
  enum class Action : int32_t { Move = 0, MoveLocal = 1, Scale = 2, Rotation = 3, Alpha = 4, Max };
  enum class StartType : int32_t { Auto = 0, AutoOnce = 1, Wait = 2, WaitOrder = 3, Max };

  Action _Action = Action::Move;
  Engine::Ref<Engine::Transform> _Target;
  Engine::Vector3 _TargetVec3{0.0f};
  std::vector<Engine::Ref<Engine::Transform>> _Targets;
  float _Sec = 0.5f;
  Engine::Ease _Ease = Engine::Ease::Unset;
  float _Delay = 0.0f;
  int _LoopCount = 0;
  int _LoopPingPong = 0;
  float _OverShoot = 1.0f;
  float _TargetAlpha = 0.0f;
  Engine::Ref<Engine::Transform> _TargetComplete;
  StartType _StartType = StartType::Auto;
  int _WaitOrder = 1;
  FL_FIELDS(_Action, _Target, _TargetVec3, _Targets, _Sec, _Ease, _Delay, _LoopCount, _LoopPingPong, _OverShoot,
            _TargetAlpha, _TargetComplete, _StartType, _WaitOrder)

  void Play();
  void ResetTween();
  // Another tween chained to this one has completed.
  void Call() override;

  int waitCount() const { return _WaitCount; }
  std::optional<float> defaultAlpha() const { return _DefaultAlpha; }
  bool IsPlaying() const { return tween_.IsActive(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Tween Begin();
  Engine::Tween BeginAlpha();
  float CurrentAlpha() const;
  void SetAlpha(float a);
  void NotifyCompleted();

  Engine::Vector3 _DefaultPos{0.0f};
  Engine::Quaternion _DefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Engine::Vector3 _DefaultScale{1.0f};
  std::optional<float> _DefaultAlpha;
  int _WaitCount = 1;
  Engine::RectTransform* _RectTransform = nullptr;
  Engine::Tween tween_;
  bool ranStart_ = false;
};

}  // namespace Frostline::Utility::Tween
