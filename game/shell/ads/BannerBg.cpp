#include "game/shell/ads/BannerBg.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Frostline::Ad {

void BannerBg::Awake() {
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rect) return;
  const float height = BannerUnits;
  rect->SetSizeDelta({rect->sizeDelta.x, height});
  rect->SetAnchoredPosition({rect->anchoredPosition.x, height * 0.5f});
}

}  // namespace Frostline::Ad

FL_TYPE(Frostline::Ad::BannerBg)
