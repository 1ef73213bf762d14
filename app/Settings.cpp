/*
 * Turns the settings text into a Settings value and writes the first file for a new player. Load
 * is the entry: it either creates the file from DefaultText or hands the contents to Parse. Parse
 * starts from a default-built Settings and overwrites only what a line sets correctly, gathering
 * complaints on the way. Nothing takes effect by being loaded; ApplyBindings must be called to
 * pass the keys on to KeyBindings, and the other values are left for the caller to use.
 */
#include "app/Settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "app/OptionChecks.h"
#include "engine/core/Printable.h"
#include "engine/platform/UserDirs.h"

namespace Frostline {

using Engine::KeyAction;
using Engine::KeyBindings;

namespace {

// Sizes the help table and bounds the loops over actions. The help lines are looked up by action
// value, so a new action needs its line at the matching place.
constexpr size_t kActions = static_cast<size_t>(KeyAction::Max);

// Also strips \r, so a file with Windows line ends reads the same. The result is a view into the
// argument and must not outlive it; text of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// What was typed, cut short, as the command line's messages do.
// Control bytes and broken UTF-8 come out escaped, so a damaged file cannot cut the message short
// (a NUL) or drive the terminal (an escape sequence).
std::string Shown(std::string_view text) { return Engine::Printable(text, 24); }

// Matches whole lower-case words only, so "On" gives no value. The empty result lets the caller
// tell a bad word from off.
std::optional<bool> ParseSwitch(std::string_view v) {
  for (std::string_view on : {"on", "true", "yes", "1"}) {
    if (v == on) return true;
  }
  for (std::string_view off : {"off", "false", "no", "0"}) {
    if (v == off) return false;
  }
  return std::nullopt;
}

const char* SwitchText(bool on) { return on ? "on" : "off"; }

// What each key action line says about itself in the default file.
constexpr std::array<const char*, kActions> kActionHelp = {
    "press the focused button",
    "close the open popup or screen; at the title, ask to quit",
    "pause and resume play",
    "switch between window and fullscreen (Alt+Return does too)",
    "save a screenshot into the pictures folder",
    "show or hide the frame-rate read-out",
    "step to the pose above on the slider",
    "step to the pose below",
};

}  // namespace

Settings::Settings() {
  // Without this a default Settings would have no keys at all, and Parse relies on it for actions
  // the file does not name.
  for (size_t i = 0; i < kActions; ++i) keys[i] = KeyBindings::Defaults(static_cast<KeyAction>(i));
}

std::string SettingsFile::DefaultPath() {
  const std::string home = Engine::UserDirs::ConfigHome();
  return home.empty() ? "" : home + "/frostline/settings.conf";
}

std::string SettingsFile::DefaultText() {
  // Most values below are read from this default object, so the written file follows a changed
  // default. The window line is fixed text, because its default of 0 by 0 is spelled auto.
  const Settings d;
  std::string t;
  t += "# Frostline settings: one \"name = value\" a line; # starts a comment.\n";
  t += "# Options on the command line win over this file. Delete it to get the defaults back.\n\n";
  t += "# Window size in pixels, WIDTHxHEIGHT (each side 16 to 16384), or auto: fit the desktop in portrait.\n";
  t += "window = auto\n";
  t += "# on: fill the desktop.\n";
  t += std::string("fullscreen = ") + SwitchText(d.fullscreen) + "\n";
  t += "# on: wait for the display between frames.\n";
  t += std::string("vsync = ") + SwitchText(d.vsync) + "\n";
  t += "# Frames a second at most while vsync is off (0 to " + std::to_string(kMaxFrameCap) + "; 0: no limit).\n";
  t += "frame-cap = " + std::to_string(d.frameCap) + "\n";
  t += "# on: the ice reflects the skater and the scenery (draws the scene a second time each frame).\n";
  t += std::string("reflections = ") + SwitchText(d.reflections) + "\n";
  t += "# auto (from the system's language), en or zh-Hans.\n";
  t += "language = " + d.language + "\n";
  t += "# Music and sound effects, on or off. The save file keeps these switches; a value set here is\n";
  t += "# written into the save when the game starts. Left as comments, the save's switches stay.\n";
  // Parse skips lines that start with #, so music and sound stay unset rather than on, which is a
  // third state of their own.
  t += "# music = on\n";
  t += "# sound = on\n\n";
  t += "# Keys, a comma-separated list for each action (empty: none). Names: A to Z, 0 to 9, F1 to F12,\n";
  t += "# Escape, Return, Space, Tab, Backspace, Up, Down, Left, Right, Pause; game controller buttons\n";
  t += "# PadA, PadB, PadX, PadY, PadStart, PadBack, PadUp, PadDown, PadLeft, PadRight.\n";
  for (size_t i = 0; i < kActions; ++i) {
    const auto action = static_cast<KeyAction>(i);
    t += std::string("# ") + kActionHelp[i] + "\n";
    t += "key." + std::string(KeyBindings::Name(action)) + " = " + KeyBindings::Describe(d.keys[i]) + "\n";
  }
  return t;
}

Settings SettingsFile::Parse(const std::string& text, std::vector<SettingsProblem>& problems) {
  Settings s;
  std::istringstream in(text);
  int lineNo = 0;
  // The views taken below point into raw and die with this pass of the loop, so whatever is kept
  // is copied.
  for (std::string raw; std::getline(in, raw);) {
    // Blank and comment lines are counted too, so a reported number matches what an editor shows.
    ++lineNo;
    auto problem = [&](std::string message) { problems.push_back({lineNo, std::move(message)}); };
    std::string_view line = Trim(raw);
    // A # counts only at the start of a line. In "vsync = off # note" the value is "off # note",
    // which is reported as not being on or off.
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first equals sign, so any later one belongs to the value.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      problem("expected \"name = value\", got '" + Shown(line) + "'");
      continue;
    }
    const std::string_view name = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    const std::string nameText(name);
    if (name == "window") {
      if (value == "auto") {
        // Zero for both sides means auto, and also undoes a size set by an earlier line.
        s.windowWidth = s.windowHeight = 0;
        continue;
      }
      std::string v(value);
      // The check returns a message, empty when the size is accepted. It runs before the parse, so
      // a refused size never reaches the two fields.
      if (const std::string wrong = OptionChecks::WindowSize()(v); !wrong.empty()) {
        problem("window: " + wrong + " or auto; using auto");
        continue;
      }
      OptionChecks::ParseWindowSize(v, s.windowWidth, s.windowHeight);
    } else if (name == "fullscreen" || name == "vsync" || name == "music" || name == "sound" ||
               name == "reflections") {
      const std::optional<bool> on = ParseSwitch(value);
      if (!on) {
        problem(nameText + ": expected on or off, got '" + Shown(value) + "'");
        continue;
      }
      if (name == "fullscreen") s.fullscreen = *on;
      if (name == "vsync") s.vsync = *on;
      if (name == "music") s.music = *on;
      if (name == "sound") s.sound = *on;
      if (name == "reflections") s.reflections = *on;
    } else if (name == "frame-cap") {
      int cap = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), cap);
      // Requires the number to use up the whole value: "60fps" stops at the f and is refused. "-5"
      // parses but fails the range test, and a number too big for an int comes back as an error
      // code.
      if (value.empty() || ec != std::errc() || ptr != value.data() + value.size() || cap < 0 || cap > kMaxFrameCap) {
        problem("frame-cap: expected a whole number from 0 to " + std::to_string(kMaxFrameCap) + ", got '" +
                Shown(value) + "'; using " + std::to_string(Settings().frameCap));
        continue;
      }
      s.frameCap = cap;
    } else if (name == "language") {
      if (value != "auto" && value != "en" && value != "zh-Hans") {
        problem("language: expected auto, en or zh-Hans, got '" + Shown(value) + "'; using auto");
        continue;
      }
      s.language = std::string(value);
    } else if (name.rfind("key.", 0) == 0) {
      const std::optional<KeyAction> action = KeyBindings::ActionNamed(name.substr(4));
      if (!action) {
        problem("unknown key action '" + Shown(name.substr(4)) + "'");
        continue;
      }
      // Keys are gathered apart and stored only if the whole list is good, so one unknown name
      // leaves the action's keys as they were. An empty value skips the loop and stores an empty
      // list, which unbinds the action.
      KeyBindings::Keys keys;
      bool ok = true;
      std::string_view rest = value;
      while (ok && !rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = Trim(rest.substr(0, comma));
        // For "Up, W" the first pass takes "Up" and leaves " W"; the second finds no comma, takes
        // "W" and leaves nothing, which ends the loop.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        const std::optional<Engine::KeyCode> key = KeyBindings::KeyNamed(item);
        if (!key) {
          problem(nameText + ": unknown key '" + Shown(item) + "'; using " +
                  KeyBindings::Describe(KeyBindings::Defaults(*action)));
          ok = false;
        } else {
          keys.push_back(*key);
        }
      }
      if (ok) s.keys[static_cast<size_t>(*action)] = std::move(keys);
    } else {
      problem("unknown setting '" + Shown(name) + "'");
    }
  }
  return s;
}

SettingsFile::Loaded SettingsFile::Load(const std::string& path) {
  namespace fs = std::filesystem;
  Loaded out;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // The result is not looked at here: if the folder could not be made, the write below fails and
    // is reported.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream file(path, std::ios::binary);
    file << DefaultText();
    // Closing first flushes the buffer, so the test after it also catches a write that fails late,
    // such as on a full disk.
    file.close();
    if (!file) {
      out.error = "cannot write " + path;
      return out;
    }
    out.created = true;
    return out;
  }
  std::ifstream file(path, std::ios::binary);
  // Opening a folder for reading can succeed on some systems, so that case is tested for
  // separately.
  if (!file || fs::is_directory(path, ec)) {
    out.error = "cannot read " + path;
    return out;
  }
  std::ostringstream text;
  // An empty file copies nothing and marks this stream as failed, but its text is still empty, and
  // Parse then returns plain defaults.
  text << file.rdbuf();
  out.settings = Parse(text.str(), out.problems);
  return out;
}

void SettingsFile::ApplyBindings(const Settings& settings) {
  // Sets each action, including those with an empty list, so no earlier binding survives.
  for (size_t i = 0; i < kActions; ++i) KeyBindings::Set(static_cast<KeyAction>(i), settings.keys[i]);
}

}  // namespace Frostline
