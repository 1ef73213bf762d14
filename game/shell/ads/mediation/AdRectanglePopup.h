#pragma once
// The mediation service's backend for Ad::AdRectanglePopup.

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdRectanglePopup.h"
#include "game/shell/ads/mediation/RectangleBackend.h"

namespace Frostline::Ad::Mediation {

class AdRectanglePopup : public RectangleBackend<Ad::AdRectanglePopup> {};

}  // namespace Frostline::Ad::Mediation
