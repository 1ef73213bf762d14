// Content names of the empty backend families.
#include "engine/assets/TypeRegistry.h"
#include "game/shell/ads/direct/DirectDisplay.h"
#include "game/shell/ads/direct/DirectReward.h"
#include "game/shell/ads/direct/DirectVideo.h"

// These classes live wholly in headers, so their registrations sit here; the full namespaces keep
// the two AdVideo types and the same-named mediation backends apart.
FL_TYPE(Frostline::Ad::DirectDisplay::AdBanner)
FL_TYPE(Frostline::Ad::DirectDisplay::AdRectangle)
FL_TYPE(Frostline::Ad::DirectDisplay::AdRectanglePopup)
FL_TYPE(Frostline::Ad::DirectVideo::AdInterstitial)
FL_TYPE(Frostline::Ad::DirectVideo::AdVideo)
FL_TYPE(Frostline::Ad::DirectReward::AdVideo)
