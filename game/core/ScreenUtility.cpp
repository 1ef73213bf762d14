/*
 * Derives layout measures from the live screen size and from two device values, density and screen
 * scale, that are fetched on first use and kept until Reset. Safe-area margins come from that
 * density unless explicit ones have been set.
 */
#include "game/core/ScreenUtility.h"

#include "engine/core/Application.h"
#include "game/shell/device/Plugins.h"

namespace Frostline::Utility {

namespace {

float W() { return static_cast<float>(Engine::Screen::width()); }
float H() { return static_cast<float>(Engine::Screen::height()); }

}  // namespace

// On a screen 1280 pixels wide, 10 becomes 20 here and ScalingWidth2 turns 20 back into 10.
int ScreenUtility::ScalingWidth(int v) { return static_cast<int>(W() / 640.0f * static_cast<float>(v)); }
int ScreenUtility::ScalingWidth2(int v) { return static_cast<int>(640.0f / W() * static_cast<float>(v)); }
int ScreenUtility::ScalingHeight(int v) { return static_cast<int>(H() / 1136.0f * static_cast<float>(v)); }
int ScreenUtility::GetNativeWidth() { return static_cast<int>(W() / GetDensity()); }
int ScreenUtility::GetNativeHeight() { return static_cast<int>(H() / GetDensity()); }
float ScreenUtility::ScalingAspect() { return (W() / H()) / ReferenceAspect; }
float ScreenUtility::ScalingAspect2() { return ReferenceAspect / (W() / H()); }

float ScreenUtility::GetDensity() {
  if (!density_) density_ = Plugins::GetDensity();
  return *density_;
}

float ScreenUtility::GetScreenScale() {
  if (!screenScale_) screenScale_ = Plugins::GetScreenScale();
  return *screenScale_;
}

bool ScreenUtility::IsIphone5() { return Engine::Screen::width() == 640 && Engine::Screen::height() == 1136; }
bool ScreenUtility::IsIphone4() { return Engine::Screen::width() == 640 && Engine::Screen::height() == 960; }
// 1080 x 2400 gives 0.45 and counts as tall; 640 x 1136 gives about 0.563 and does not.
bool ScreenUtility::IsVerticallyLong() { return W() / H() <= 0.5f; }

// A set margin of 0 still wins, since presence is tested, not the value. Otherwise a density of 3
// gives 132 here and 102 for the footer.
float ScreenUtility::SafeAreaMarginHeader() { return marginTop_ ? *marginTop_ : GetDensity() * 44.0f; }
float ScreenUtility::SafeAreaMarginFooter() { return marginBottom_ ? *marginBottom_ : GetDensity() * 34.0f; }

void ScreenUtility::SetSafeAreaMargins(std::optional<float> top, std::optional<float> bottom) {
  marginTop_ = top;
  marginBottom_ = bottom;
}

void ScreenUtility::Reset() {
  density_.reset();
  screenScale_.reset();
}

}  // namespace Frostline::Utility
