#pragma once
// The desktop's actions and the keys (and controller buttons) bound to them. The settings file
// rebinds them; game code asks for an action, never for a key, so a rebinding reaches every user.
//
//   if (KeyBindings::Down(KeyAction::Pause)) ...

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace Engine {

enum class KeyAction : int32_t {
  Confirm = 0,  // presses the focused button
  Back,         // closes the open popup or screen; at the title asks to quit
  Pause,        // pauses and resumes play
  Fullscreen,   // window <-> fullscreen
  Screenshot,   // a PNG into the pictures folder
  Fps,          // the frame-rate read-out
  PoseUp,       // the pose above on the slider
  PoseDown,     // the pose below
  Max
};

class KeyBindings {
 public:
  using Keys = std::vector<KeyCode>;

  // The keys an action has when nothing rebinds it.
  static const Keys& Defaults(KeyAction action);
  static const Keys& Get(KeyAction action);
  static void Set(KeyAction action, Keys keys);
  // Every action back to its defaults.
  static void Reset();
  // True on the frame one of the action's keys went down.
  static bool Down(KeyAction action);
  // The same on an input state of the host's own (between frames, outside any world's update).
  static bool Down(const InputState& input, KeyAction action);
  // Either Alt key is held (Alt+Return is the fullscreen switch, not a confirm).
  static bool AltHeld(const InputState& input);
  static bool AltHeld();

  // The settings file's name of an action ("confirm", "pose-up") and back.
  static std::string_view Name(KeyAction action);
  static std::optional<KeyAction> ActionNamed(std::string_view name);
  // A key's name in the settings file ("Return", "F11", "PadStart") and back; names are matched
  // without regard to case.
  static std::string_view KeyName(KeyCode key);
  static std::optional<KeyCode> KeyNamed(std::string_view name);
  // "Return, Space, PadA"
  static std::string Describe(const Keys& keys);
};

}  // namespace Engine
