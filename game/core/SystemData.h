#pragma once
// Contents of "system.bin": the format version and the SHA-256 digest of "game.bin".
// Layout (89 bytes, little-endian): int32 random, int32 Version, int32 random, int32 random,
// 7-bit length (64) + 64 lowercase hex digits, int32 random, int32 random.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace Frostline::Core {

struct SystemData {
  static constexpr int32_t VersionCode = 1;
  static constexpr size_t FileSize = 89;

  int32_t Version = VersionCode;
  std::string HashCode;   // lowercase hex SHA-256 of "game.bin"
  bool IsLoaded = false;  // in memory only: read or written since the app started

  // Random filler source: a value from 0 to 2147483646.
  using Filler = std::function<int32_t()>;
  // The 89-byte layout; the digest text is written as given (it is 64 characters in practice).
  static std::vector<uint8_t> Encode(const SystemData& data, const Filler& filler);
  // Reads Version and HashCode; empty optional when the layout is cut short. Extra bytes are ignored.
  static std::optional<SystemData> Decode(std::span<const uint8_t> bytes);
  // The game's shared generator, as the fillers use it.
  static int32_t SharedFiller();
};

}  // namespace Frostline::Core
