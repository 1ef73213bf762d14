#pragma once
// Application-wide facts and events: data directories, quitting, pause and focus, language.

#include <string>

namespace Engine {

enum class SystemLanguage : int32_t {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
  Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
  French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
  Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
  Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
  Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
  Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41,
  Hindi = 42, Unknown = 43
};

class Application {
 public:
  // Where saves live: --data-dir, else $XDG_DATA_HOME/frostline, else ~/.local/share/frostline.
  static const std::string& persistentDataPath();
  // The platform's private internal directory (legacy copies of save companions): <data>/internal.
  static std::string internalDataPath();
  // Overrides the data directory; created on first use.
  static void SetDataDir(const std::string& dir);
  // Creates the directory (and parents); false with a log line when that fails.
  static bool EnsureDirectory(const std::string& dir);

  // Root of the content tree (content/).
  static const std::string& contentPath();
  static void SetContentPath(const std::string& dir);
  // Finds content/ near the executable or the source tree; empty if none is found.
  static std::string DiscoverContentPath(const std::string& argv0);
  // The content tree of the checkout this program was built from (FROSTLINE_SOURCE_CONTENT).
  static const char* SourceContentPath();

  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);
  // Language from a locale name such as "zh_CN.UTF-8", "zh_TW", "en_US".
  static SystemLanguage LanguageFromLocale(const std::string& locale);

  static std::string version();
  static bool isHeadless();
  static void SetHeadless(bool headless);

  // Quit request: the host ends the loop after the current frame.
  static void Quit(int exitCode = 0);
  static bool isQuitRequested();
  static int exitCode();
  static void ResetQuit();

  static bool isFocused();
  static bool isPaused();
  // Hosts report pause and focus changes; behaviours receive OnApplicationPause / Focus.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

// The screen (window) in pixels; set by the host. Headless defaults to the reference 640 x 1136.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
};

}  // namespace Engine
