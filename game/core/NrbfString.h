#pragma once
// A binary serialization stream ([MS-NRBF]) that holds one string: the serialization header record,
// a binary object string record (7-bit length-prefixed UTF-8) and the message end record.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Frostline::Core {

class NrbfString {
 public:
  // Appends the three records for `text` (UTF-8) to `out`.
  static void Write(std::string_view text, std::vector<uint8_t>& out);

  struct ReadResult {
    bool ok = false;
    std::string text;
    std::string error;  // why the stream was refused
    bool noHeader = false;  // not even the first byte of a stream (noise, e.g. another key's plaintext)
  };
  // Reads the stream from the start of `bytes`; anything after the message end is ignored.
  // Refuses other record types and versions, a length prefix longer than five bytes, past the
  // data or above 2^31 - 1, and a string that is not valid UTF-8.
  static ReadResult Read(std::span<const uint8_t> bytes);

  // The 7-bit variable-length integer: low 7 bits first, high bit set on all but the last byte.
  static void Write7BitLength(uint32_t value, std::vector<uint8_t>& out);
  static bool IsValidUtf8(std::string_view text);
};

}  // namespace Frostline::Core
