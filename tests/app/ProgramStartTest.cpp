// The program starts in the start-up scene and lands in the stage scene.
#include "engine/core/Application.h"
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"
#include "support/TempDirectory.h"

namespace {

TEST(ProgramStart, StartUpHandsOverToTheStageScene) {
  FrostlineTest::TempDirectory dir;
  const FrostlineTest::ProgramRun run = FrostlineTest::RunProgram(
      "--headless --frames 10 --log --data-dir " + dir.str() + " --content " + FROSTLINE_SOURCE_CONTENT);
  const std::string& out = run.output;
  EXPECT_EQ(run.exitCode, 0) << out;
  const size_t setup = out.find("Setup ");
  const size_t top = out.find("] Top");
  ASSERT_NE(setup, std::string::npos) << out;
  ASSERT_NE(top, std::string::npos) << out;  // the stage's controller came up in ordinary mode
  EXPECT_LT(setup, top);
}

}  // namespace
