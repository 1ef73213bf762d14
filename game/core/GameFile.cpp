/*
 * Turns save JSON into the encrypted bytes of a file and back. Encode wraps the text as a string
 * stream, pads it and encrypts; Decode checks the length, decrypts and parses, and reports a
 * refusal through its result.
 */
#include "game/core/GameFile.h"

#include "game/core/NrbfString.h"

namespace Frostline::Core {

size_t GameFile::WorkingBufferSize(size_t streamSize) {
  // Sizes of 0 to 256 give 256, and 300 gives 512. Each result is a multiple of the 16-byte cipher
  // block.
  size_t capacity = 256;
  while (capacity < streamSize) capacity *= 2;
  return capacity;
}

std::vector<uint8_t> GameFile::Encode(std::string_view json, const SaveCipher& cipher) {
  std::vector<uint8_t> stream;
  NrbfString::Write(json, stream);
  stream.resize(WorkingBufferSize(stream.size()), 0);
  auto encrypted = cipher.Encrypt(stream);
  return encrypted ? std::move(*encrypted) : std::vector<uint8_t>{};
}

GameFile::DecodeResult GameFile::Decode(std::span<const uint8_t> file, const SaveCipher& cipher) {
  DecodeResult r;
  if (file.empty()) {
    r.error = "empty file";
    return r;
  }
  if (file.size() % SaveCipher::BlockSize != 0) {
    r.error = "length " + std::to_string(file.size()) + " is not a multiple of 16";
    return r;
  }
  if (file.size() > MaxFileSize) {
    r.error = "file larger than " + std::to_string(MaxFileSize) + " bytes";
    return r;
  }
  auto plain = cipher.Decrypt(file);
  if (!plain) {
    r.error = "cannot decrypt";
    return r;
  }
  NrbfString::ReadResult stream = NrbfString::Read(*plain);
  if (!stream.ok) {
    // With a wrong key the plaintext is noise, so this is where that case lands.
    r.error = "not a save stream (wrong key or damaged): " + stream.error;
    // Noise still begins with a valid header byte about once in 256 times, so a wrong key does not
    // always set this.
    r.notAStream = stream.noHeader;
    return r;
  }
  r.ok = true;
  r.json = std::move(stream.text);
  return r;
}

}  // namespace Frostline::Core
