#pragma once
// The saved-coin overlay: one shared instance shows the wallet, counts up to new values after a
// delay with icon pops, and bursts flying coin pictures towards its icon.

#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ICoinCounter.h"
#include "game/level/money/CountUp.h"

namespace Frostline::App::Pooler {
class Pooler;
}

namespace Frostline::App::Game::Money {

class MoneyCanvas;

class Coin : public Engine::Behaviour, public ICoinCounter {
 public:
  Engine::Ref<Engine::Text> _TextCoin;
  Engine::Ref<Engine::Transform> _TransIcon;
  Engine::AnimationCurve _IconCurve{{0.0f, 1.0f}, {0.5f, 1.3f}, {1.0f, 1.0f}};
  float _Delay = 0.8f;
  FL_FIELDS(_TextCoin, _TransIcon, _IconCurve, _Delay)

  static Coin* Get() { return _Instance.Get(); }

  Engine::Vector3 IconPos() const { return _TransIcon ? _TransIcon->position() : Engine::Vector3(0.0f); }
  const Engine::AnimationCurve& IconAnimCurve() const { return _IconCurve; }
  Engine::RectTransform* CanvasRect() const { return _CanvasRect.Get(); }
  Engine::ICanvasCamera* Camera() const { return _Canvas ? _Canvas->eventCamera() : nullptr; }

  void Show();
  void Hide();
  // A negative delay restores the default 0.8 s.
  void SetDelay(float delay) override { _Delay = delay >= 0.0f ? delay : 0.8f; }
  // Draw as a screen overlay (no root) or through the UI camera found under `root`.
  void SetCamera(Engine::GameObject* root) override;
  // Bursts `num` coin pictures from the screen point towards the icon.
  void CreateCoin(Engine::Vector2 pos, int num, float rangeScale, MoneyCanvas* canvas);

  int shownValue() const { return shown_; }
  int targetValue() const { return target_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateValue(int x);
  void Show(int value);
  void WatchStatus();

  static inline Engine::Ref<Coin> _Instance;
  Engine::Ref<Engine::Canvas> _Canvas;
  Engine::Ref<Engine::RectTransform> _CanvasRect;
  Engine::Ref<Pooler::Pooler> pool_;
  Engine::Subscription status_;
  CountUp countUp_;
  int shown_ = 0;
  int target_ = 0;
  float popTimer_ = -1.0f;
};

}  // namespace Frostline::App::Game::Money
