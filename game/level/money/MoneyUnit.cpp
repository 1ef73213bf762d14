/*
 * Flies one pooled coin picture. The pool holder's activation event delivers a Param, Activate
 * picks random motion values and converts screen points to local ones, and two chained tween
 * stages carry the picture out and then to the icon. The last step calls Finish on the holder, so
 * the tween chain decides when the picture is given back.
 */
#include "game/level/money/MoneyUnit.h"

#include <any>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/pooler/IHolder.h"
#include "game/level/money/Coin.h"
#include "game/level/money/MoneyCanvas.h"

namespace Frostline::App::Game::Money {

using Engine::Vector2;
using Engine::Vector3;

void MoneyUnit::Awake() {
  auto* holder = GetComponent<Pooler::IHolder>();
  if (!holder) return;
  holder->ActivateObservable()
      .Subscribe([this](const Pooler::Param& param) {
        // The pointer form of any_cast yields null for another payload type, so foreign
        // activations are ignored instead of throwing.
        if (const auto* p = std::any_cast<Param>(&param.Asset)) Activate(*p);
      })
      .AddTo(*this);
}

void MoneyUnit::Activate(const Param& p) {
  Coin* coin = Coin::Get();
  if (!coin) return;
  const float angle = static_cast<float>(Engine::Random::Range(0, 359)) * Engine::kDeg2Rad;
  // An angle of 0 gives (0, 1), straight up, and 90 degrees gives (-1, 0), to the left.
  const Vector2 dir(-std::sin(angle), std::cos(angle));  // the screen's up turned about its normal
  const float distance = Engine::Random::Range(20.0f, 70.0f) * p.RangeScale;
  const float wait = Engine::Random::Range(0.3f, 0.8f);

  // The icon's position is taken once per flight; a later move of the icon is not followed.
  const Vector2 iconScreen =
      Engine::RectTransformUtility::WorldToScreenPoint(coin->Camera(), coin->IconPos());
  Vector2 start = p.Pos, target(0.0f);
  if (MoneyCanvas* canvas = p.CoinCanvas.Get(); canvas && canvas->Rect()) {
    // The new parent has to be set before the local position and scale below, which are relative
    // to it.
    transform()->SetParent(canvas->transform(), false);
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas->Rect(), iconScreen,
                                                                     canvas->Camera(), target);
  } else if (Engine::RectTransform* rect = coin->CanvasRect()) {
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, p.Pos, coin->Camera(), start);
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, iconScreen, coin->Camera(),
                                                                     target);
  }

  Engine::Transform& t = *transform();
  t.SetLocalPosition(Vector3(start, 0.0f));
  t.SetLocalScale(Vector3(0.1f));
  const Vector3 out(start + dir * distance, 0.0f);
  Engine::Tweens::LocalMove(t, out, 0.25f).SetEase(Engine::Ease::OutBack, 2.0f);
  // The callbacks hold a Ref and test it, since the unit may be destroyed while its tweens are
  // pending.
  Engine::Ref<MoneyUnit> self(this);
  // The second stage hangs on this tween alone, which lasts as long as the outward move. A whole
  // flight takes 0.25 + wait + 0.5 seconds, so 1.05 to 1.55.
  Engine::Tweens::Scale(t, 1.5f, 0.25f).SetEase(Engine::Ease::OutBack, 2.0f).OnComplete([self, wait, target] {
    MoneyUnit* unit = self.Get();
    if (!unit) return;
    Engine::Transform& tr = *unit->transform();
    Engine::Tweens::LocalMove(tr, Vector3(target, 0.0f), 0.5f)
        .SetDelay(wait)
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete([self] {
          if (MoneyUnit* u = self.Get()) {
            if (auto* holder = u->GetComponent<Pooler::IHolder>()) holder->Finish();
          }
        });
    Engine::Tweens::Scale(tr, 1.0f, 0.5f).SetDelay(wait).SetEase(Engine::Ease::OutCubic);
  });
}

}  // namespace Frostline::App::Game::Money

FL_TYPE(Frostline::App::Game::Money::MoneyUnit)
