// Game controllers reach the world's input through the host's event pump: one plugged in while the
// game runs is opened, its buttons arrive as keys and its stick and triggers as axes, and one pulled
// out leaves nothing held or deflected.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"

namespace {

using Engine::InputAxis;
using Engine::KeyCode;

TEST(HostPad, AControllerPluggedInWhilePlayingFeedsKeysAndAxesUntilItIsPulledOut) {
  // A window on the off-screen driver: the host takes controllers only when it has a window.
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // An off-screen window never has the focus, and SDL holds controller input back from unfocused
  // programs unless told otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int savedWidth = Engine::Screen::width(), savedHeight = Engine::Screen::height();
  {
    Engine::Host host;
    Engine::HostOptions o;
    o.width = 64;
    o.height = 64;
    o.audio = false;
    if (!host.Open(o)) GTEST_SKIP() << "no window could be made: " << host.error();
    Engine::World world;
    Engine::InputState& in = world.input();
    auto pump = [&] {
      host.PumpEvents(world);
      in.Poll();
    };
    pump();

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    pump();  // the host opens it

    struct Case {
      int button;
      KeyCode key;
    };
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_A, KeyCode::PadA}, Case{SDL_CONTROLLER_BUTTON_B, KeyCode::PadB},
                   Case{SDL_CONTROLLER_BUTTON_START, KeyCode::PadStart},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::PadUp},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::PadDown}}) {
      SCOPED_TRACE(static_cast<int>(c.key));
      SDL_JoystickSetVirtualButton(stick, c.button, 1);
      pump();
      EXPECT_TRUE(in.keyDown(c.key));
      SDL_JoystickSetVirtualButton(stick, c.button, 0);
      pump();
      EXPECT_TRUE(in.keyUp(c.key));
    }
    // SDL's stick grows downwards; the game's upwards.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    EXPECT_NEAR(in.axis(InputAxis::PadLeftY), 1.0f, 1e-3f);
    EXPECT_NEAR(in.axis(InputAxis::PadTriggerRight), 1.0f, 1e-3f);
    EXPECT_TRUE(in.key(KeyCode::PadA));

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_FALSE(in.key(KeyCode::PadA)) << "nothing stays held on a controller that is gone";
    EXPECT_FLOAT_EQ(in.axis(InputAxis::PadLeftY), 0.0f);
    EXPECT_FLOAT_EQ(in.axis(InputAxis::PadTriggerRight), 0.0f);
  }
  Engine::Screen::SetSize(savedWidth, savedHeight);
  if (savedDriver.empty())
    unsetenv("SDL_VIDEODRIVER");
  else
    setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
}

}  // namespace
