// The settings file: defaults written on first start, every malformed line reported with its number
// while the rest of the file still counts, and the command line winning over the file.
#include "app/Settings.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/RunProgram.h"
#include "support/TempDirectory.h"
#include "support/TestPaths.h"

namespace {

using Engine::KeyAction;
using Engine::KeyCode;
using Frostline::Settings;
using Frostline::SettingsFile;
using Frostline::SettingsProblem;

const Engine::KeyBindings::Keys& KeysOf(const Settings& s, KeyAction a) { return s.keys[static_cast<size_t>(a)]; }

TEST(SettingsFile, TheDefaultFileReadsBackAsTheDefaults) {
  std::vector<SettingsProblem> problems;
  const Settings s = SettingsFile::Parse(SettingsFile::DefaultText(), problems);
  EXPECT_TRUE(problems.empty()) << problems.front().line << ": " << problems.front().message;
  EXPECT_EQ(s.windowWidth, 0);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_TRUE(s.vsync);
  EXPECT_EQ(s.frameCap, 60);
  EXPECT_FALSE(s.reflections) << "the ice's mirror costs a second view a frame";
  EXPECT_EQ(s.language, "auto");
  EXPECT_FALSE(s.music.has_value());  // the save's switches stay as they are
  EXPECT_EQ(KeysOf(s, KeyAction::Pause), (Engine::KeyBindings::Keys{KeyCode::P, KeyCode::Pause, KeyCode::PadStart}));
  // Every action has its line in the file.
  for (int a = 0; a < static_cast<int>(KeyAction::Max); ++a) {
    const std::string name(Engine::KeyBindings::Name(static_cast<KeyAction>(a)));
    EXPECT_NE(SettingsFile::DefaultText().find("\nkey." + name + " = "), std::string::npos) << name;
  }
}

TEST(SettingsFile, ReadsEverySetting) {
  std::vector<SettingsProblem> problems;
  const Settings s = SettingsFile::Parse(
      "window = 720x1280\n  fullscreen=on  \nvsync = off\nframe-cap = 144\nlanguage = zh-Hans\n"
      "music = off\nsound = yes\nreflections = on\n# key.pause = Q\nkey.pause = q, PadY\nkey.fps =\n",
      problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.windowWidth, 720);
  EXPECT_EQ(s.windowHeight, 1280);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_FALSE(s.vsync);
  EXPECT_EQ(s.frameCap, 144);
  EXPECT_EQ(s.language, "zh-Hans");
  EXPECT_EQ(s.music, false);
  EXPECT_EQ(s.sound, true);
  EXPECT_TRUE(s.reflections);
  EXPECT_EQ(KeysOf(s, KeyAction::Pause), (Engine::KeyBindings::Keys{KeyCode::Q, KeyCode::PadY}));
  EXPECT_TRUE(KeysOf(s, KeyAction::Fps).empty());  // unbound on purpose
}

// Each bad line is named by its number; its setting keeps the default while the good lines around it
// still count.
TEST(SettingsFile, AMalformedLineKeepsOnlyItsOwnDefault) {
  struct Case {
    std::string line;
    std::string says;
  };
  const Case cases[] = {
      {"window = big", "window: expected WIDTHxHEIGHT"},
      {"window = 8x8", "window: 8x8: each side from 16"},
      {"fullscreen = maybe", "fullscreen: expected on or off, got 'maybe'"},
      {"frame-cap = -5", "frame-cap: expected a whole number from 0 to 1000"},
      {"frame-cap = 60fps", "frame-cap: expected a whole number"},
      {"language = fr", "language: expected auto, en or zh-Hans, got 'fr'"},
      {"key.pause = P, Hyper", "key.pause: unknown key 'Hyper'; using P, Pause, PadStart"},
      {"key.jump = Space", "unknown key action 'jump'"},
      {"volume = 11", "unknown setting 'volume'"},
      {"just some words", "expected \"name = value\""},
      {std::string("garbage\0\xff\x1b[31m", 14), "got 'garbage\\x00\\xff\\x1b[31m'"},
      {"language = \x1b]0;owned\x07", "got '\\x1b]0;owned\\x07'"},
  };
  for (const Case& c : cases) {
    std::vector<SettingsProblem> problems;
    const Settings s = SettingsFile::Parse("vsync = off\n\n# comment\n" + c.line + "\nfullscreen = on\n", problems);
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_EQ(problems[0].line, 4) << c.line;
    EXPECT_NE(problems[0].message.find(c.says), std::string::npos) << c.line << " -> " << problems[0].message;
    EXPECT_FALSE(s.vsync) << c.line;  // the line before still counts
    EXPECT_TRUE(s.fullscreen) << c.line;  // and the line after
    EXPECT_EQ(s.windowWidth, 0) << c.line;
    EXPECT_EQ(s.frameCap, 60) << c.line;
    EXPECT_EQ(s.language, "auto") << c.line;
    EXPECT_EQ(KeysOf(s, KeyAction::Pause), Engine::KeyBindings::Defaults(KeyAction::Pause)) << c.line;
  }
}

TEST(SettingsFile, AnAbsentFileIsWrittenWithTheDefaults) {
  FrostlineTest::TempDirectory dir;
  const std::string path = dir / "config/frostline/settings.conf";
  const SettingsFile::Loaded first = SettingsFile::Load(path);
  EXPECT_TRUE(first.created);
  EXPECT_TRUE(first.error.empty());
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), SettingsFile::DefaultText());
  // The second start reads it and leaves it alone.
  EXPECT_FALSE(SettingsFile::Load(path).created);
}

// Only the default file is made when absent: a named one that is missing is a typo to report.
TEST(SettingsFile, AMissingNamedFileIsAUsageErrorAndIsNotCreated) {
  FrostlineTest::TempDirectory dir;
  const std::string path = dir / "setings.conf";
  const FrostlineTest::ProgramRun run =
      FrostlineTest::RunProgram("--headless --frames 1 --data-dir " + dir.str() + " --config " + path);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--config"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The program reports a bad line with the file and its number, and starts anyway.
TEST(SettingsFile, TheProgramReportsABadLineAndPlaysOn) {
  FrostlineTest::TempDirectory dir;
  {
    std::ofstream(dir / "settings.conf") << "language = en\nframe-cap = lots\n";
  }
  const FrostlineTest::ProgramRun run = FrostlineTest::RunProgram(
      "--headless --frames 3 --data-dir " + dir.str() + " --config " + (dir / "settings.conf") + " --content " +
      FROSTLINE_SOURCE_CONTENT);
  const std::string& out = run.output;
  EXPECT_EQ(run.exitCode, 0) << out;
  EXPECT_NE(out.find(dir / "settings.conf" + ":2: frame-cap: expected a whole number"), std::string::npos) << out;
}

}  // namespace
