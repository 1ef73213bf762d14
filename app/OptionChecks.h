#pragma once
// Every check of the command line's values in one place: each option's own value (a validator
// given to CLI11) and the rules between options (after parsing). A new option adds its check here.
// Messages say what is allowed and never echo more than a short piece of what was typed.

#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Options.h"

namespace Frostline::OptionChecks {

inline constexpr int kMinWindowSide = 16;
inline constexpr int kMaxWindowSide = 16384;
inline constexpr int64_t kMaxFrames = 1'000'000'000;  // over six months at 60 frames a second

// A whole decimal number from lo to hi, nothing else.
CLI::Validator Count(int64_t lo, int64_t hi);
// "WIDTHxHEIGHT", each side from kMinWindowSide to kMaxWindowSide.
CLI::Validator WindowSize();
// "TOP,BOTTOM": the safe area's margins in pixels, each from 0 to kMaxWindowSide.
CLI::Validator SafeArea();
// Parses a value SafeArea() accepted.
void ParseSafeArea(const std::string& text, int& top, int& bottom);
// A directory that may not exist yet (it is created), but is not empty text and not a file.
CLI::Validator DataDirectory();

// An existing regular file.
CLI::Validator ReadableFile();
inline constexpr double kMinReplaySpeed = 0.1;
inline constexpr double kMaxReplaySpeed = 16.0;
// A decimal number from kMinReplaySpeed to kMaxReplaySpeed.
CLI::Validator ReplaySpeed();
// A scene name for --scene (letters, digits, '-' and '_', at most 64) or "list".
CLI::Validator SceneName();

// Parses a value WindowSize() accepted.
void ParseWindowSize(const std::string& text, int& width, int& height);
// The rules between options; "" when they hold, else the usage error's message.
std::string CheckCombination(const Options& options);

}  // namespace Frostline::OptionChecks
