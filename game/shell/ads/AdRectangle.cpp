#include "game/shell/ads/AdRectangle.h"

#include "game/core/ScreenUtility.h"

namespace Frostline::Ad {

void AdRectangle::Show() {
  AdBase* b = _Instance.Get();
  if (!b || Utility::ScreenUtility::IsIphone4()) return;
  b->ShowBase();
}

void AdRectangle::Hide() {
  AdBase* b = _Instance.Get();
  if (!b || Utility::ScreenUtility::IsIphone4()) return;
  b->HideBase();
}

void AdRectangle::Load() {
  AdBase* b = _Instance.Get();
  if (!b || Utility::ScreenUtility::IsIphone4()) return;
  b->LoadBase();
}

}  // namespace Frostline::Ad
