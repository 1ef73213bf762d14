/*
 * Forwards each call to the backend in _Instance, which is read afresh every time.
 */
#include "game/shell/ads/AdBanner.h"

namespace Frostline::Ad {

void AdBanner::Show() {
  AdBase* b = _Instance.Get();
  if (!b) return;
  b->ShowBase();
}

void AdBanner::Hide() {
  AdBase* b = _Instance.Get();
  if (!b) return;
  b->HideBase();
}

void AdBanner::Load() {
  AdBase* b = _Instance.Get();
  if (!b) return;
  b->LoadBase();
}

}  // namespace Frostline::Ad
