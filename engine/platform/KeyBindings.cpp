/*
 * Keeps the keys bound to each action and answers whether one of them went down, and converts
 * actions and keys to and from text. A constant table holds the defaults; a second one, copied
 * from it on first use, holds the current bindings for the whole process. Set and Reset change
 * that second table, and both forms of Down read it through Get, so a change applies from the next
 * query. The action's numeric value is the index into the tables and the name list, so their order
 * must agree.
 */
#include "engine/platform/KeyBindings.h"

#include <cctype>

namespace Engine {

namespace {

constexpr size_t kActions = static_cast<size_t>(KeyAction::Max);

const std::array<KeyBindings::Keys, kActions>& DefaultTable() {
  // Rows line up with kActionNames: the first is "confirm", the last "pose-down". An action added
  // to the enum without a row here would still compile and get an empty key list.
  static const std::array<KeyBindings::Keys, kActions> table = {
      KeyBindings::Keys{KeyCode::Return, KeyCode::Space, KeyCode::PadA},
      KeyBindings::Keys{KeyCode::Escape, KeyCode::PadB},
      KeyBindings::Keys{KeyCode::P, KeyCode::Pause, KeyCode::PadStart},
      KeyBindings::Keys{KeyCode::F11},
      KeyBindings::Keys{KeyCode::F12},
      KeyBindings::Keys{KeyCode::F3},
      KeyBindings::Keys{KeyCode::UpArrow, KeyCode::PadUp},
      KeyBindings::Keys{KeyCode::DownArrow, KeyCode::PadDown},
  };
  return table;
}

std::array<KeyBindings::Keys, kActions>& Table() {
  static std::array<KeyBindings::Keys, kActions> table = DefaultTable();
  return table;
}

constexpr std::array<std::string_view, kActions> kActionNames = {
    "confirm", "back", "pause", "fullscreen", "screenshot", "fps", "pose-up", "pose-down"};

struct Named {
  KeyCode key;
  std::string_view name;
};
constexpr Named kSpecialNames[] = {
    {KeyCode::Escape, "Escape"},     {KeyCode::Space, "Space"},       {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"},         {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},    {KeyCode::LeftArrow, "Left"},    {KeyCode::RightArrow, "Right"},
    {KeyCode::Pause, "Pause"},       {KeyCode::LeftAlt, "LeftAlt"},   {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::PadA, "PadA"},         {KeyCode::PadB, "PadB"},         {KeyCode::PadX, "PadX"},
    {KeyCode::PadY, "PadY"},         {KeyCode::PadStart, "PadStart"}, {KeyCode::PadBack, "PadBack"},
    {KeyCode::PadUp, "PadUp"},       {KeyCode::PadDown, "PadDown"},   {KeyCode::PadLeft, "PadLeft"},
    {KeyCode::PadRight, "PadRight"},
};
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kFunctionNames[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                               "F7", "F8", "F9", "F10", "F11", "F12"};

// Compares without regard to case. The casts matter because std::tolower is undefined for negative
// char values.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// These lookups do not check the range, so the action must be below KeyAction::Max.
const KeyBindings::Keys& KeyBindings::Defaults(KeyAction action) { return DefaultTable()[static_cast<size_t>(action)]; }
const KeyBindings::Keys& KeyBindings::Get(KeyAction action) { return Table()[static_cast<size_t>(action)]; }
// Replaces the action's whole list rather than adding to it; with an empty list, Down returns
// false for that action.
void KeyBindings::Set(KeyAction action, Keys keys) { Table()[static_cast<size_t>(action)] = std::move(keys); }
void KeyBindings::Reset() { Table() = DefaultTable(); }

bool KeyBindings::Down(KeyAction action) {
  for (KeyCode k : Get(action)) {
    if (Input::GetKeyDown(k)) return true;
  }
  return false;
}

// Same test as above, but against the given input state instead of the global Input.
bool KeyBindings::Down(const InputState& input, KeyAction action) {
  for (KeyCode k : Get(action)) {
    if (input.keyDown(k)) return true;
  }
  return false;
}

bool KeyBindings::AltHeld(const InputState& input) { return input.key(KeyCode::LeftAlt) || input.key(KeyCode::RightAlt); }
bool KeyBindings::AltHeld() { return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt); }

std::string_view KeyBindings::Name(KeyAction action) { return kActionNames[static_cast<size_t>(action)]; }

// Unlike KeyNamed, this match is exact: "pause" is found, "Pause" is not.
std::optional<KeyAction> KeyBindings::ActionNamed(std::string_view name) {
  for (size_t i = 0; i < kActions; ++i) {
    if (kActionNames[i] == name) return static_cast<KeyAction>(i);
  }
  return std::nullopt;
}

std::string_view KeyBindings::KeyName(KeyCode key) {
  const int k = static_cast<int>(key);
  // The offset within a range picks the name, which relies on letters, digits and function keys
  // each being consecutive in KeyCode: A + 2 gives "C". The views point at static text, so they
  // stay valid.
  if (k >= int(KeyCode::A) && k <= int(KeyCode::Z)) return kLetters.substr(k - int(KeyCode::A), 1);
  if (k >= int(KeyCode::Alpha0) && k <= int(KeyCode::Alpha9)) return kDigits.substr(k - int(KeyCode::Alpha0), 1);
  if (k >= int(KeyCode::F1) && k <= int(KeyCode::F12)) return kFunctionNames[k - int(KeyCode::F1)];
  for (const Named& n : kSpecialNames) {
    if (n.key == key) return n.name;
  }
  // Empty marks a key without a name.
  return {};
}

std::optional<KeyCode> KeyBindings::KeyNamed(std::string_view name) {
  // Searches by asking KeyName about each code, so the two directions cannot disagree. Codes
  // without a name are skipped, which keeps an empty `name` from matching them; "escape" finds
  // Escape.
  for (int k = int(KeyCode::None) + 1; k < int(KeyCode::Max); ++k) {
    if (const std::string_view n = KeyName(static_cast<KeyCode>(k)); !n.empty() && SameText(n, name)) {
      return static_cast<KeyCode>(k);
    }
  }
  return std::nullopt;
}

std::string KeyBindings::Describe(const Keys& keys) {
  std::string out;
  for (KeyCode k : keys) {
    // The separator goes in only once there is text, so the default confirm keys read "Return,
    // Space, PadA".
    if (!out.empty()) out += ", ";
    out += KeyName(k);
  }
  return out;
}

}  // namespace Engine
