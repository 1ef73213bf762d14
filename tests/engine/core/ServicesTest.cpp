/*
 * Checks the engine's services: pointer and key input read through a stepped world, text
 * formatting, random numbers, project settings, the log switches and application paths. The last
 * test runs the program itself and looks at its exit codes. Input is queued first and becomes
 * visible to the static queries with the next Step. Random, Log, ProjectSettings and Application
 * are used through static calls, so what a test sets there can outlast it.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "support/RunProgram.h"
#include "support/TempDirectory.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class InputTest : public FrostlineTest::WorldFixture {};

TEST_F(InputTest, PointerEdgesLastOneFrame) {
  Press({100, 200});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  MoveTo({120, 260});
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 260, 0));
  Release({120, 260});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A frame without new events is enough to clear the up edge.
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // A tap inside one frame shows down, held and up together.
  Press({5, 5});
  // Both events are queued before a single Step, so the button is already up again when the frame
  // is read. It still reports as held, so code that only polls the held state does not miss the
  // tap.
  Release({5, 5});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysAndScroll) {
  world().input().PushKeyDown(KeyCode::UpArrow);
  world().input().PushScroll(1.5f);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1.5f);
  // Nothing is pushed before this frame: the down edge and the scroll amount fall back, while the
  // held key stays until its key-up event.
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);
  world().input().PushKeyUp(KeyCode::UpArrow);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
}

struct FormatCase {
  const char* pattern;
  std::string expected;
};

// Patterns pick from the eight arguments passed in the loop by index, so {5} is 7 and {3} is 1.3.
// A width of 3 pads 7 on the left and -3 pads it on the right. An index past the last argument,
// such as {9}, stays in the text as written.
TEST(FormatTest, CompositeFormats) {
  const std::vector<FormatCase> cases = {
      {"next round:{0}, {1}({2})", "next round:2, Stage03(5)"},
      {"x{3:F1}", "x1.3"},
      {"x{4:F1}", "x10.0"},
      {"{0:00}", "02"},
      {"Sweet{5:00}", "Sweet07"},
      {"{6:N0}", "1,234,567"},
      {"{5:D3}", "007"},
      {"{4}", "10"},
      {"{3}", "1.3"},
      {"{{{0}}}", "{2}"},
      {"[{5,3}|{5,-3}]", "[  7|7  ]"},
      {"{7}", "True"},
      {"{9} stays", "{9} stays"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.pattern, 2, "Stage03", 5, 1.3, 10.0, 7, 1234567, true), c.expected) << c.pattern;
  }
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(GetRandom(3));
  // Seeding again must restart the sequence, so the next twenty draws repeat the stored ones.
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GetRandom(3), first[static_cast<size_t>(i)]);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    // The integer form excludes its upper bound, which also keeps v a valid index into seen; the
    // float form below may return either bound.
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
  }
  // An even spread puts about 1000 of the 3000 draws in each slot, and 800 leaves room for chance.
  // The seed is fixed, so the counts do not change from run to run.
  for (int s : seen) EXPECT_GT(s, 800);
  // An empty integer range gives back its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    const float f = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
}

TEST(ProjectSettingsTest, ShippedLayersTagsAndMatrix) {
  // An ASSERT, because the checks below read the settings loaded here and mean nothing without
  // them.
  ASSERT_TRUE(ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json"));
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_GE(LayerMask::NameToLayer("Attack"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("UIOverray")), "UIOverray");
  // Default is layer 0 and so gives bit 0, value 1; the unknown name adds no bit rather than
  // shifting by -1.
  EXPECT_EQ(LayerMask::GetMask({"Default", "NoSuchLayer"}), 1u);
  EXPECT_TRUE(ProjectSettings::IsTagDefined("UI/Heart"));
  const int attack = LayerMask::NameToLayer("Attack");
  const int body = LayerMask::NameToLayer("Body");
  EXPECT_FALSE(ProjectSettings::LayersCollide(attack, attack));
  // The pair is asked in both orders because the collision matrix has to be symmetric.
  EXPECT_TRUE(ProjectSettings::LayersCollide(attack, body));
  EXPECT_TRUE(ProjectSettings::LayersCollide(body, attack));
}

TEST(LogTest, SwitchedOffUnlessForced) {
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
  Log::SetEnabled(false);
  Log::Info("hidden");
  // Forcing overrides the disabled switch without changing it; the switch itself is turned on
  // again only further down.
  Log::SetForced(true);
  Log::Info("forced");
  Log::SetForced(false);
  Log::SetEnabled(true);
  Log::Info("shown");
  // The sink holds a reference to the local lines, so it must be removed before the test returns.
  Log::SetSink(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"forced", "shown"}));
}

TEST(ApplicationTest, LanguageFromLocaleAndDataDirs) {
  EXPECT_EQ(Application::LanguageFromLocale("zh_CN.UTF-8"), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(Application::LanguageFromLocale("zh_TW.UTF-8"), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(Application::LanguageFromLocale("en_US.UTF-8"), SystemLanguage::English);
  // The numeric values are pinned, so reordering the enum cannot change them unnoticed.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  Application::SetDataDir("/tmp/frostline-test-data");
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/frostline-test-data");
  EXPECT_EQ(Application::internalDataPath(), "/tmp/frostline-test-data/internal");
}

// The program itself, as a user runs it.
int RunProgram(const std::string& args) { return FrostlineTest::RunProgram(args).exitCode; }

// Exit code 0 means success, 2 a command line that cannot be parsed, and 1 a valid command line
// whose content folder does not exist.
TEST(ProgramTest, CommandLineExitCodes) {
  EXPECT_EQ(RunProgram("--help"), 0);
  EXPECT_EQ(RunProgram("--version"), 0);
  const FrostlineTest::TempDirectory data;  // suites of several checkouts may run at once
  // The frame limit makes the run end by itself.
  EXPECT_EQ(RunProgram("--headless --frames 10 --data-dir " + data.str() + " --seed 3"), 0);
  EXPECT_EQ(RunProgram("--no-such-flag"), 2);
  EXPECT_EQ(RunProgram("--frames notanumber"), 2);
  EXPECT_EQ(RunProgram("--headless --frames 1 --content /nonexistent"), 1);
}

}  // namespace
