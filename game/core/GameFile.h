#pragma once
// The "game.bin" codec: JSON text -> NRBF string stream -> zero-filled working buffer -> AES-CBC,
// and back.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SaveCipher.h"

namespace Frostline::Core {

class GameFile {
 public:
  // Files above this are refused unread: a real save is a few kilobytes per hundred stages.
  static constexpr size_t MaxFileSize = 16u << 20;

  // The serialization stream is built in a growable buffer that starts at 256 bytes and doubles;
  // the whole buffer, stream plus spare zero bytes, is encrypted.
  static size_t WorkingBufferSize(size_t streamSize);

  // Empty vector when the cipher is invalid.
  static std::vector<uint8_t> Encode(std::string_view json, const SaveCipher& cipher);

  struct DecodeResult {
    bool ok = false;
    // Decrypted, but not even the start of a serialization stream: the mark of another key.
    bool notAStream = false;
    std::string json;
    std::string error;
  };
  static DecodeResult Decode(std::span<const uint8_t> file, const SaveCipher& cipher);
};

}  // namespace Frostline::Core
