/*
 * Registers the rectangle backend, whose behaviour comes entirely from RectangleBackend.
 */
#include "game/shell/ads/mediation/AdRectangle.h"

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::Ad::Mediation::AdRectangle)
