#pragma once
// The device bridge as the game calls it. A phone answers these through its own plugin; on the
// desktop each maps to what a desktop offers (through Engine::DeviceServices, so headless runs
// and tests only record): sharing keeps the picture in the pictures folder and puts the text and
// the picture's path on the clipboard, alerts are the game's message popup, the review page opens
// in the browser, vibration rumbles a game controller, reminders are desktop notifications kept
// in a schedule file, and the system version and navigation bar are settings.
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
}

class Plugins {
 public:
  // How a share or a save went: where the picture went, or what the player is told instead.
  struct Outcome {
    bool Ok = false;
    std::string Path;     // the kept picture (empty for text only)
    std::string Message;  // for the player: where it went, or what went wrong
    bool Copied = false;  // the text went on the clipboard
  };

  // Keeps the picture at `path` in the pictures folder.
  static Outcome SaveImage(const std::string& path);
  // Shares a comment with a picture (none when `path` is empty or an address): the picture is
  // kept in the pictures folder and the comment, with its path, goes on the clipboard. Never
  // fails loudly: what went wrong is in the outcome.
  static Outcome ShareTwitter(const std::string& comment, const std::string& path);
  // Not offered on this platform: does nothing.
  static void ShareFacebook(const std::string& comment, const std::string& path, const std::string& url);
  static Outcome ShareLine(const std::string& comment, const std::string& path);
  static Outcome ShareInstagram(const std::string& comment, const std::string& path);
  static Outcome ShareText(const std::string& text);
  static Outcome ShareTextAndImage(const std::string& text, const std::string& path);

  // The device's system version (the Android API level on a phone): a setting here.
  static float GetSystemVersion();
  // Replaces the setting until cleared with std::nullopt.
  static void SetSystemVersion(std::optional<float> version);

  // Opens the store's review page for the app (the store id from the app settings; `appleId` is
  // another store's and not used here). A missing or malformed id opens nothing and is logged.
  static void ShowReviewPage(const std::string& appleId);
  // The review page's address for a store id: a fixed scheme and host with the id as the only
  // part from data, or std::nullopt when the id is not a well-formed app id.
  static std::optional<std::string> ReviewPageUrl(const std::string& storeId);
  // How many store-page requests were made in this run.
  static int ReviewPageRequests();

  // An alert with a cancel and an optional other button, shown as the game's message popup; the
  // answer ("0" cancel, "1" other) goes to the method of the object named `receiverName`.
  static void ShowAlert(const std::string& title, const std::string& message, const std::string& cancel,
                        const std::string& other, const std::string& receiverName, const std::string& methodName);

  // The display's density (1 at 160 dpi; 1 when it reports none) and screen scale (the same).
  static float GetDensity();
  static float GetScreenScale();
  // The navigation bar's height in pixels: a setting here (0 when there is none).
  static int GetNavBarHeight();
  // The display's size in pixels (0 when unknown).
  static int GetDeviceScreenWidth();
  static int GetDeviceScreenHeight();

  // A reminder `time` milliseconds from now, repeating daily (the interval asked is not used),
  // kept in the schedule file and shown as a desktop notification when due while the game runs.
  static void SendLocalNotification(int64_t time, int no, const std::string& title, const std::string& comment,
                                    int64_t repeatInterval);
  static void CancelLocalNotification(int no);
  // The review prompt with its three answers as the message popup; decide opens the review page.
  static void ShowReviewAndPlusOne(const std::string& comment, const std::string& decide, const std::string& cancel,
                                   const std::string& dontshow);
  // Rumbles a connected game controller: amplitude 1..255, time in milliseconds; nothing without
  // a controller.
  static void Vibration(int amplitude, int64_t time);
  static void PermitNotification() {}
  static void SetupTrackerIdfa() {}
  // Answers at once: methodName with "none" to `go`.
  static void RequestIDFA(Engine::GameObject* go, const std::string& methodName);

  // Used when neither an override nor the app settings are there.
  static constexpr float DefaultSystemVersion = 30.0f;
  // The review page's fixed part.
  static constexpr const char* ReviewPageBase = "https://play.google.com/store/apps/details?id=";
  static constexpr int64_t OneDayMs = 86'400'000;

 private:
  static inline std::optional<float> override_;
  static inline int reviewPageRequests_ = 0;
};
