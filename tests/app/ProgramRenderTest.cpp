// The program's window, headless and screenshot options, run as a user runs them.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/platform/Host.h"
#include "support/RunProgram.h"
#include "support/TempDirectory.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Runs frostline with no display at all, in a data folder of its own (suites of several checkouts may
// run at once).
int RunWithoutDisplay(const std::string& args) {
  const FrostlineTest::TempDirectory data;
  return FrostlineTest::RunProgram(args + " --data-dir " + data.str(), "env -u DISPLAY -u WAYLAND_DISPLAY").exitCode;
}

TEST(ProgramRenderTest, HeadlessRunsWithoutADisplayAndBadWindowFlagsAreUsageErrors) {
  EXPECT_EQ(RunWithoutDisplay("--headless --frames 10"), 0);
  EXPECT_EQ(RunWithoutDisplay("--headless --frames 3 --no-vsync --window 320x568"), 0);
  EXPECT_EQ(RunWithoutDisplay("--headless --frames 1 --window 320"), 2);
  EXPECT_EQ(RunWithoutDisplay("--headless --frames 1 --window 0x0"), 2);
  EXPECT_EQ(RunWithoutDisplay("--headless --frames 1 --screenshot-frame 3"), 2);  // needs --screenshot
  EXPECT_EQ(RunWithoutDisplay("--headless --frames 1 --screenshot-every 0 --screenshot x.png"), 2);
}

TEST(ProgramRenderTest, HeadlessScreenshotsAreWrittenOffscreen) {
  // A folder of its own: suites of several checkouts may run at once.
  const FrostlineTest::TempDirectory shots;
  const fs::path dir = shots.str();
  const std::string one = (dir / "demo.png").string();
  const int rc =
      RunWithoutDisplay("--headless --render-demo --window 160x284 --screenshot " + one + " --screenshot-frame 5");
  if (rc != 0 && !fs::exists(one)) GTEST_SKIP() << "no off-screen GL context on this machine";
  ASSERT_EQ(rc, 0);
  int w = 0, h = 0, n = 0;
  ASSERT_TRUE(stbi_info(one.c_str(), &w, &h, &n));
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 284);

  // A series: frames 2, 5 and 8 of a 9-frame run.
  const std::string series = (dir / "s.png").string();
  ASSERT_EQ(RunWithoutDisplay("--headless --frames 9 --window 64x64 --screenshot " + series +
                         " --screenshot-frame 2 --screenshot-every 3"),
            0);
  EXPECT_TRUE(fs::exists(dir / "s-00002.png"));
  EXPECT_TRUE(fs::exists(dir / "s-00005.png"));
  EXPECT_TRUE(fs::exists(dir / "s-00008.png"));
  EXPECT_FALSE(fs::exists(dir / "s-00003.png"));
}

TEST(ProgramRenderTest, UiDemoScreenshotShowsTheCanvasThroughTheRenderer) {
  const FrostlineTest::TempDirectory shots;
  const fs::path dir = shots.str();
  const std::string shot = (dir / "ui.png").string();
  const int rc =
      RunWithoutDisplay("--headless --ui-demo --window 320x568 --screenshot " + shot + " --screenshot-frame 3");
  if (rc != 0 && !fs::exists(shot)) GTEST_SKIP() << "no off-screen GL context on this machine";
  ASSERT_EQ(rc, 0);
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(0);  // the file as it is, top row first
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  // Pixel (x, y) with y from the bottom, as the canvas places things.
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(h - 1 - y) * w + x) * 3; };
  // The green "Play" button sits 90 reference pixels up, left of centre: scaled by 0.5 here.
  const unsigned char* play = at(40, 45);
  EXPECT_NEAR(play[0], 0x2a, 6);
  EXPECT_NEAR(play[1], 0x9d, 6);
  EXPECT_NEAR(play[2], 0x5c, 6);
  // The sky-blue clear shows between the widgets.
  const unsigned char* sky = at(5, 5);
  EXPECT_NEAR(sky[0], 0x9f, 6);
  EXPECT_NEAR(sky[2], 0xee, 6);
  stbi_image_free(px);
}

TEST(ProgramRenderTest, DefaultWindowFitsTheDesktopInPortrait) {
  const struct {
    int dw, dh, w, h;
  } cases[] = {
      {1920, 1080, 547, 972},   // 90% of the height at 640:1136
      {2560, 1600, 640, 1136},  // never above the reference size
      {400, 1600, 360, 639},    // a narrow desktop limits the width
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    Engine::Host::FitPortrait(c.dw, c.dh, w, h);
    EXPECT_EQ(w, c.w) << c.dw << "x" << c.dh;
    EXPECT_EQ(h, c.h) << c.dw << "x" << c.dh;
  }
  Frostline::Options o;
  o.screenshot = "out/shot.png";
  EXPECT_EQ(Frostline::Program::ScreenshotPath(o, 7), "out/shot.png");
  o.screenshotEvery = 2;
  EXPECT_EQ(Frostline::Program::ScreenshotPath(o, 7), "out/shot-00007.png");
}

}  // namespace
