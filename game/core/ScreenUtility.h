#pragma once
// Screen measures for the layout: the game is laid out for a 640 x 1136 portrait reference screen,
// and these convert between reference pixels and device pixels, detect tall phones and give the
// safe-area margins at the top and bottom. Integers are truncated toward zero after
// single-precision arithmetic. The size is read live, so a resized window is measured anew.

#include <optional>

namespace Frostline::Utility {

class ScreenUtility {
 public:
  // The reference aspect 640 / 1136 in single precision.
  static constexpr float ReferenceAspect = 0.5633803f;

  // Reference pixels to device pixels along the width: screen width / 640 x v.
  static int ScalingWidth(int v);
  // Device pixels to reference pixels along the width: 640 / screen width x v.
  static int ScalingWidth2(int v);
  // Reference pixels to device pixels along the height: screen height / 1136 x v.
  static int ScalingHeight(int v);
  // The screen's size in density-independent points.
  static int GetNativeWidth();
  static int GetNativeHeight();
  // How much wider than the reference the screen is (screen aspect / reference aspect).
  static float ScalingAspect();
  // How much taller than the reference the screen is (reference aspect / screen aspect).
  static float ScalingAspect2();
  // The device bridge's density and screen scale, asked once and kept.
  static float GetDensity();
  static float GetScreenScale();
  // The screen is exactly 640 x 1136 (640 x 960) pixels.
  static bool IsIphone5();
  static bool IsIphone4();
  // width / height <= 0.5: a tall phone, whose layout matches the width and keeps a safe area.
  static bool IsVerticallyLong();

  // The safe area's top and bottom margins in device pixels: density x 44 and density x 34 (a
  // tall phone's notch and home bar), or the margins set with SetSafeAreaMargins.
  static float SafeAreaMarginHeader();
  static float SafeAreaMarginFooter();
  // Margins of a real (or tried-out) safe area in device pixels, replacing the density-based ones;
  // std::nullopt goes back to them.
  static void SetSafeAreaMargins(std::optional<float> top, std::optional<float> bottom);

  // Forgets the kept device values, so the next call asks the bridge again (a display change).
  static void Reset();

 private:
  static inline std::optional<float> density_;
  static inline std::optional<float> screenScale_;
  static inline std::optional<float> marginTop_;
  static inline std::optional<float> marginBottom_;
};

}  // namespace Frostline::Utility
