/*
 * Registers the popup's rectangle backend, which also takes its behaviour from RectangleBackend.
 */
#include "game/shell/ads/mediation/AdRectanglePopup.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::Ad::Mediation::AdRectanglePopup)
