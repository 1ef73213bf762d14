#pragma once
// The player's settings file: "name = value" lines with # comments, under the XDG config folder.
// Absent, it is written with its defaults and their explanations; a line that cannot be read is
// reported with its number, and only that setting keeps its default. The command line wins over it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/KeyBindings.h"

namespace Frostline {

struct Settings {
  int windowWidth = 0;  // 0: fit the desktop in portrait
  int windowHeight = 0;
  bool fullscreen = false;
  bool vsync = true;
  int frameCap = 60;               // frames a second at most without vsync; 0: no limit
  bool reflections = false;        // the ice mirrors the skater and the scenery (a second view a frame)
  std::string language = "auto";   // "auto", "en" or "zh-Hans"
  std::optional<bool> music;       // set: written into the save's switch at start
  std::optional<bool> sound;
  std::array<Engine::KeyBindings::Keys, static_cast<size_t>(Engine::KeyAction::Max)> keys;

  Settings();
};

struct SettingsProblem {
  int line = 0;
  std::string message;
};

class SettingsFile {
 public:
  static constexpr int kMaxFrameCap = 1000;

  // <config home>/frostline/settings.conf; empty when there is no home to put it in.
  static std::string DefaultPath();
  // The file as first written: every setting at its default, each with a line saying what it does.
  static std::string DefaultText();
  // Reads `text`; each unreadable line adds a problem and leaves its setting at the default.
  static Settings Parse(const std::string& text, std::vector<SettingsProblem>& problems);

  struct Loaded {
    Settings settings;
    std::vector<SettingsProblem> problems;
    bool created = false;   // the file was absent and has been written with the defaults
    std::string error;      // the file could not be read or written (the defaults are used)
  };
  // Reads the file at `path`, writing the defaults there first when it does not exist.
  static Loaded Load(const std::string& path);
  // Makes the settings current: the key bindings.
  static void ApplyBindings(const Settings& settings);
};

}  // namespace Frostline
