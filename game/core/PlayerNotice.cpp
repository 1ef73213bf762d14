/*
 * Passes a line to the sink if one is set, otherwise prints it to stderr and flushes at once.
 */
#include "game/core/PlayerNotice.h"

#include <cstdio>
#include <string>

namespace Frostline::Core {

namespace {
PlayerNotice::Sink& CurrentSink() {
  static PlayerNotice::Sink sink;
  return sink;
}
}  // namespace

void PlayerNotice::Say(std::string_view line) {
  if (const Sink& sink = CurrentSink()) {
    sink(line);
    return;
  }
  // The length is given explicitly because a string_view need not end in a null character.
  std::fprintf(stderr, "frostline: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

void PlayerNotice::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace Frostline::Core
