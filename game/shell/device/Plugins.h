#pragma once
// The device bridge as the game calls it. On the desktop there is no phone underneath: the system
// version is a setting (DataAppSettings.DesktopSystemVersion, or an override for tests and the
// developer paths) and the store page is only logged.
#include <optional>
#include <string>

class Plugins {
 public:
  // The device's system version (the Android API level on a phone).
  static float GetSystemVersion();
  // Replaces the setting until cleared with std::nullopt.
  static void SetSystemVersion(std::optional<float> version);
  // Opens the app's store page. The desktop has no store to open: the request is logged and
  // nothing is run with the id.
  static void ShowReviewPage(const std::string& appleId);
  // How many store-page requests were made in this run (the desktop's only trace of them).
  static int ReviewPageRequests();

  // Used when neither an override nor the app settings are there.
  static constexpr float DefaultSystemVersion = 30.0f;

 private:
  static inline std::optional<float> override_;
  static inline int reviewPageRequests_ = 0;
};
