// The command line refuses values it cannot honour with a message that says what is allowed, and
// the program never ends in silence: no display, a screenshot that cannot be written, a run in
// which no save reached the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "support/RunProgram.h"
#include "support/TempDirectory.h"

namespace {

using FrostlineTest::ProgramRun;
using FrostlineTest::RunProgram;

// Each row starts the program once. Exit code 2 marks a command line that was refused, as opposed
// to 1, which the tests below expect from runs that fail later.
TEST(ProgramOptions, BadValuesAreUsageErrorsThatSayWhatIsAllowed) {
  FrostlineTest::TempDirectory dir;
  const std::string file = dir / "plain.txt";
  std::ofstream(file) << "x";
  // Three hundred digits overflow every built-in integer type. The message has to give the range
  // without repeating the number, which the search for 40 nines below checks; the 20-digit row is
  // too short to trip that search.
  const std::string huge(300, '9');
  struct Case {
    std::string args;
    const char* says;
  };
  // The arguments pass through a shell, hence the quotes around empty text and 'a b'. `file`
  // exists but is no directory, so --data-dir refuses it by kind, while the --replay rows get past
  // the "no file" answer and reach the check on speed or on clashing options. In the safe-area row
  // 100 + 100 takes up all 200 pixels of height, so zero rows are left.
  const Case cases[] = {
      {"--window 10x10", "each side from 16 to 16384 pixels"},
      {"--window 640x1136junk", "expected WIDTHxHEIGHT (each side from 16 to 16384 pixels)"},
      {"--window x1136", "expected WIDTHxHEIGHT"},
      {"--frames 99999999999999999999", "is outside 0 to 1000000000"},
      {"--frames " + huge, "is outside 0 to 1000000000"},
      {"--frames 12abc", "expected a whole number from 0 to 1000000000"},
      {"--frames", "--frames: the value is missing (INT in 0 to 1000000000)"},
      {"--language", "--language: the value is missing ({auto,en,zh-Hans})"},
      {"--stages 0", "is outside 1 to 1000000"},
      {"--seed -1", "is outside 0 to 4294967295"},
      {"--data-dir ''", "expected a directory, got empty text"},
      {"--data-dir " + file, "is not a directory"},
      {"--headless --screenshot " + (dir / "s.png") + " --screenshot-frame 10 --frames 3",
       "--screenshot-frame 10 is after the last frame (--frames 3)"},
      {"--screenshot-every 5", "need --screenshot FILE"},
      {"--replay " + (dir / "none.replay"), "no file"},
      {"--replay " + dir.str(), "is not a file"},
      {"--replay " + file + " --replay-speed 0", "expected a speed from 0.1 to 16"},
      {"--replay " + file + " --replay-speed fast", "expected a speed from 0.1 to 16"},
      {"--replay-speed 2", "--replay-speed needs --replay FILE"},
      {"--replay " + file + " --autoplay perfect", "drop --autoplay"},
      {"--replay " + file + " --data-dir " + dir.str(), "drop --autoplay"},
      {"--safe-area 132", "expected TOP,BOTTOM"},
      {"--safe-area -1,30", "expected TOP,BOTTOM"},
      {"--safe-area 20000,0", "each from 0 to 16384 pixels"},
      {"--window 640x200 --safe-area 100,100", "leaves nothing of the 200 pixel high window"},
      {"--scene 'a b'", "expected a scene name (letters, digits, '-' or '_') or 'list'"},
      {"--scene Nope", "no demonstration scene 'Nope' (frostline --scene list names them)"},
      {"--scene Gestures --autoplay idle", "--scene shows a demonstration by itself"},
      {"--benchmark --headless --autoplay idle", "--benchmark plays by itself"},
      {"--benchmark --headless --stages 2", "--benchmark plays by itself"},
      {"--benchmark --headless --check-content", "--benchmark plays by itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ProgramRun r = RunProgram(c.args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(std::string(40, '9')), std::string::npos) << "echoes the whole number";
  }
  // The row with --screenshot-frame 10 and --frames 3 names this file; its absence shows that the
  // refusal came before anything was drawn to disk.
  EXPECT_FALSE(std::filesystem::exists(dir / "s.png"));
}

TEST(ProgramOptions, SceneListNamesTheDemonstrations) {
  const ProgramRun r = RunProgram("--scene list");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The two trailing spaces tie the match to a name in the list's first column, not to the same
  // word inside a sentence.
  EXPECT_NE(r.output.find("Gestures  "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Route  "), std::string::npos) << r.output;
}

TEST(ProgramOptions, SaveJobsTakeTheProgramsOptionsAfterTheJob) {
  FrostlineTest::TempDirectory dir;
  // The options stand behind `save show` here. A parser that did not accept them there would give
  // exit code 2; the message about the save proves that the job itself ran on the empty directory.
  const ProgramRun r =
      RunProgram("save show --data-dir " + dir.str() + " --content " + std::string(FROSTLINE_SOURCE_CONTENT));
  EXPECT_EQ(r.exitCode, 1) << r.output;  // no save yet: a failure, not a usage error
  EXPECT_NE(r.output.find("no readable save"), std::string::npos) << r.output;
}

TEST(ProgramOptions, WithoutADisplayAWindowedRunEndsWithAReason) {
  FrostlineTest::TempDirectory dir;
  // Removing both variables hides X11 and Wayland alike, so the outcome is the same on a desktop
  // and on a build machine. The frame limit ends the run should a window open after all.
  const ProgramRun r = RunProgram("--frames 5 --data-dir " + dir.str(), "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
  // The message also has to name the option that works without a display.
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(ProgramOptions, AFailedScreenshotSaysWhy) {
  FrostlineTest::TempDirectory dir;
  // The folder `missing` is never created, so the picture can be rendered but not written.
  const ProgramRun r = RunProgram("--headless --screenshot " + (dir / "missing/shot.png") +
                                  " --screenshot-frame 2 --data-dir " + dir.str());
  // A machine without off-screen rendering says "cannot" without mentioning a screenshot, and is
  // skipped. The failure under test contains both words, so it goes on to the checks.
  if (r.output.find("cannot") != std::string::npos && r.output.find("screenshot") == std::string::npos) {
    GTEST_SKIP() << "no off-screen rendering here: " << r.output;
  }
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write the screenshot " + (dir / "missing/shot.png")), std::string::npos)
      << r.output;
}

// Progress that could never be written must not end in exit code 0.
TEST(ProgramOptions, AHeadlessRunWhoseSavesAllFailedExitsNonZero) {
  FrostlineTest::TempDirectory dir;
  // A directory blocks the write even for root, whom permission bits would not stop.
  std::filesystem::create_directory(dir / "game.bin");  // the save's place is taken: every write fails
  const ProgramRun r = RunProgram("--headless --frames 30 --data-dir " + dir.str());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("progress could not be saved"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("none of this run's"), std::string::npos) << r.output;
}

}  // namespace
