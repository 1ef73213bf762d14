#pragma once
// Text from outside (a file's keys, a parser's "last read" bytes, an id) made safe for a terminal or a
// log line: control characters and bytes that are not well-formed UTF-8 become "\xNN", so an escape
// sequence in an imported file cannot move the cursor or recolour the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// At most maxChars characters of the result are kept (an escape counts as one); "..." marks a cut.
std::string Printable(std::string_view text, std::size_t maxChars = std::string::npos);

}  // namespace Engine
