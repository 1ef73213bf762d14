// The desktop backend's browser and clipboard on a real X display, as scripts/desktop-check runs
// them (under Xvfb, with FROSTLINE_DESKTOP_CHECK set): the review address reaches the browser
// that $BROWSER names, and the clipboard text reads back through xclip. Skipped anywhere else.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "engine/platform/DesktopDeviceBackend.h"
#include "engine/platform/SessionBus.h"
#include "support/TempDirectory.h"

namespace {

class DesktopLiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("FROSTLINE_DESKTOP_CHECK") || !std::getenv("DISPLAY"))
      GTEST_SKIP() << "only under scripts/desktop-check (a real X display)";
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(DesktopLiveTest, TheBrowserGetsTheAddress) {
  FrostlineTest::TempDirectory dir;
  const std::string seen = dir / "seen", browser = dir / "browser";
  {
    std::ofstream script(browser);
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen << "'\n";
  }
  chmod(browser.c_str(), 0755);
  setenv("BROWSER", browser.c_str(), 1);
  Engine::DesktopDeviceBackend backend;
  const std::string url = "https://play.google.com/store/apps/details?id=app.frostline.skate";
  EXPECT_TRUE(backend.OpenUrl(url));
  for (int i = 0; i < 50 && !std::filesystem::exists(seen); ++i) usleep(100'000);
  EXPECT_EQ(ReadAll(seen), url);
  unsetenv("BROWSER");
}

TEST_F(DesktopLiveTest, TheClipboardReadsBack) {
  unsetenv("SDL_VIDEODRIVER");
  {
    Engine::SessionBus::NoAutolaunch noBusStarted;  // as the host starts its video
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  // X keeps no clipboard of its own: the owner answers each read, so events are pumped meanwhile.
  SDL_Window* window = SDL_CreateWindow("clipboard", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  Engine::DesktopDeviceBackend backend;
  const std::string text = "Frostline: my best run! \xF0\x9F\x92\x83 /home/player/Pictures/Frostline/frostline-1.png";
  ASSERT_TRUE(backend.SetClipboardText(text));
  // The ownership goes out with the next flush of the event loop, as a frame of the game makes it.
  for (int i = 0; i < 10; ++i) {
    SDL_PumpEvents();
    usleep(10'000);
  }
  auto read = std::async(std::launch::async, [] {
    std::string out;
    if (FILE* p = popen("xclip -o -selection clipboard 2>/dev/null", "r")) {
      char buf[512];
      size_t n = 0;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    return out;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (read.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready &&
         std::chrono::steady_clock::now() < until)
    SDL_PumpEvents();
  ASSERT_EQ(read.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "xclip got no answer";
  EXPECT_EQ(read.get(), text);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DesktopLiveTest, TheSessionsNotificationServiceShowsAndClosesAReminder) {
  if (!std::getenv("FROSTLINE_DESKTOP_CHECK_NOTIFY")) GTEST_SKIP() << "no notification service was started";
  Engine::DesktopDeviceBackend backend;
  const uint32_t id = backend.ShowNotification("Frostline", "\xF0\x9F\x92\x83\xF0\x9F\x92\x9B", "Time for a skate!");
  EXPECT_NE(id, 0u);
  backend.CloseNotification(id);
}

}  // namespace
