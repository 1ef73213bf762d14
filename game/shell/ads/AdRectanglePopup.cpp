#include "game/shell/ads/AdRectanglePopup.h"

#include "game/core/ScreenUtility.h"

namespace Frostline::Ad {

void AdRectanglePopup::Show() {
  AdBase* b = _Instance.Get();
  if (!b || Utility::ScreenUtility::IsIphone4()) return;
  b->ShowBase();
}

void AdRectanglePopup::Hide() {
  AdBase* b = _Instance.Get();
  if (!b || Utility::ScreenUtility::IsIphone4()) return;
  b->HideBase();
}

void AdRectanglePopup::Load() {
  AdBase* b = _Instance.Get();
  if (!b || Utility::ScreenUtility::IsIphone4()) return;
  b->LoadBase();
}

}  // namespace Frostline::Ad
