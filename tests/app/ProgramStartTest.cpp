// The program starts in the start-up scene and lands in the stage scene.
#include "engine/core/Application.h"
#include "support/TestPaths.h"
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDirectory.h"

namespace {

TEST(ProgramStart, StartUpHandsOverToTheStageScene) {
  FrostlineTest::TempDirectory dir;
  const std::string cmd = std::string(FROSTLINE_BINARY) + " --headless --frames 10 --log --data-dir " +
                          dir.str() + " --content " + FROSTLINE_SOURCE_CONTENT + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  const size_t setup = out.find("Setup ");
  const size_t top = out.find("] Top");
  ASSERT_NE(setup, std::string::npos) << out;
  ASSERT_NE(top, std::string::npos) << out;  // the stage's controller came up in ordinary mode
  EXPECT_LT(setup, top);
}

}  // namespace
