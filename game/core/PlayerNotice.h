#pragma once
// Lines the player must read on the terminal even while the game keeps its log switched off: that
// progress could not be saved, or that a damaged save was moved aside.

#include <functional>
#include <string_view>

namespace Frostline::Core {

class PlayerNotice {
 public:
  // Writes "frostline: <line>" to stderr (or to the sink).
  static void Say(std::string_view line);
  // Replaces stderr (tests); empty restores it.
  using Sink = std::function<void(std::string_view)>;
  static void SetSink(Sink sink);
};

}  // namespace Frostline::Core
