#include "game/shell/ads/BannerBg.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/ads/mediation/AdMediation.h"

namespace Frostline::Ad {

void BannerBg::Awake() {
  // With the ads switched off no banner ever comes, and an empty strip would only cover the stage.
  if (Mediation::AdMediation::PlayerAdsOff) {
    gameObject()->SetActive(false);
    return;
  }
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rect) return;
  const float height = BannerUnits;
  rect->SetSizeDelta({rect->sizeDelta.x, height});
  rect->SetAnchoredPosition({rect->anchoredPosition.x, height * 0.5f});
}

}  // namespace Frostline::Ad

FL_TYPE(Frostline::Ad::BannerBg)
