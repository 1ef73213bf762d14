/*
 * Maps the displayed diamond count onto a slider whose lower end can move. The count sets rate_,
 * MoveScreen tweens minValue_, and both go through Apply, so either may change while the other is
 * under way.
 */
#include "game/shell/PresentGauge.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Presenter {

void PresentGauge::Start() {
  slider_.Reset(GetComponentInChildren<Engine::Slider>(true));
  // The slider's authored value is the centre floor, so it is read before the subscription below
  // can let Apply overwrite it.
  if (Engine::Slider* s = slider_.Get()) minValue_ = centerMinValue_ = s->value();
  topMinValue_ = TopMinValue;
  showType_ = ShowType::Center;
  rate_ = 0.0f;
  started_ = true;
  if (Manager::GameController* game = Instance::game()) {
    game->OnDiamondDisplayObservable()
        .Subscribe([this](int x) {
          const int max = _DataGame ? _DataGame->Bonus.MaxDiamondNum : 0;
          rate_ = max > 0 ? static_cast<float>(x) / static_cast<float>(max) : 0.0f;
          Apply();
        })
        .AddTo(*this);
  }
}

void PresentGauge::Apply() {
  // With the floor at 0.139 and 30 of 60 diamonds, the slider stands at 0.139 + 0.861 * 0.5 =
  // 0.5695.
  if (Engine::Slider* s = slider_.Get()) s->SetValue(Engine::Mathf::Lerp(minValue_, 1.0f, rate_));
}

void PresentGauge::MoveScreen(ShowType type, float sec) {
  if (type == showType_) return;
  showType_ = type;
  const float target = type == ShowType::Center ? centerMinValue_ : topMinValue_;
  // Two tweens must not write minValue_ together. The new one starts from the current floor, so
  // turning back halfway does not jump.
  move_.Kill();
  move_ = Engine::Tweens::Value(minValue_, target, sec,
                                [this](const float& v) {
                                  minValue_ = v;
                                  Apply();
                                })
              .SetEase(Engine::Ease::Linear)
              .SetLink(*this);
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::PresentGauge)
FL_ENUM(Frostline::App::Presenter::PresentGauge::ShowType, Top, Center)
