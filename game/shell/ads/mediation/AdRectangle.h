#pragma once
// The mediation service's backend for Ad::AdRectangle.

#include "engine/assets/TypeInfo.h"
#include "game/shell/ads/AdRectangle.h"
#include "game/shell/ads/mediation/RectangleBackend.h"

namespace Frostline::Ad::Mediation {

class AdRectangle : public RectangleBackend<Ad::AdRectangle> {};

}  // namespace Frostline::Ad::Mediation
