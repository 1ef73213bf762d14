// Which device services a window gets: the player's own window reaches the desktop (clipboard,
// browser, notifications); a window she only watches (a bot or a replay playing) must not, or a
// share it taps lands in her pictures folder and on her clipboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/DesktopDeviceBackend.h"
#include "engine/platform/Host.h"
#include "engine/services/DeviceServices.h"

namespace {

TEST(HostServices, OnlyTheWindowThePlayerPlaysInReachesTheDesktop) {
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const int savedWidth = Engine::Screen::width(), savedHeight = Engine::Screen::height();
  const bool savedHeadless = Engine::Application::isHeadless();
  for (const bool player : {true, false}) {
    {
      Engine::Host host;
      Engine::HostOptions o;
      o.width = 64;
      o.height = 64;
      o.audio = false;
      o.playerServices = player;
      if (!host.Open(o)) GTEST_SKIP() << "no window could be made: " << host.error();
      Engine::IDeviceBackend& services = Engine::DeviceServices::Get();
      EXPECT_EQ(dynamic_cast<Engine::DesktopDeviceBackend*>(&services) != nullptr, player) << player;
      if (!player) {
        EXPECT_FALSE(services.SetClipboardText("a bot's share"));
        EXPECT_FALSE(services.OpenUrl("https://example.org/review"));
        int w = 0, h = 0;
        services.DisplaySize(w, h);
        EXPECT_GT(w, 0) << "the layout still learns the display's size";
        EXPECT_GT(h, 0);
      }
    }
    Engine::DeviceServices::Set(nullptr);
  }
  if (savedDriver.empty()) {
    unsetenv("SDL_VIDEODRIVER");
  } else {
    setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  }
  Engine::Screen::SetSize(savedWidth, savedHeight);
  Engine::Application::SetHeadless(savedHeadless);
}

}  // namespace
