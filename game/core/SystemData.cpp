/*
 * Converts a SystemData to and from bytes, building integers by shifts so that the result does not
 * depend on the machine's byte order. Encode and Decode must walk the fields in the same order,
 * since nothing in the bytes marks where a field starts. Decode drops the filler and does not
 * judge Version or the digest, and IsLoaded is not stored.
 */
#include "game/core/SystemData.h"

#include "engine/core/Random.h"
#include "game/core/NrbfString.h"

namespace Frostline::Core {

namespace {
void PutInt32(int32_t v, std::vector<uint8_t>& out) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
bool GetInt32(std::span<const uint8_t> b, size_t& pos, int32_t& v) {
  // Needs pos <= b.size(), or the unsigned subtraction would wrap. On failure pos and v stay
  // unchanged.
  if (b.size() - pos < 4) return false;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[pos + static_cast<size_t>(i)]) << (8 * i);
  pos += 4;
  v = static_cast<int32_t>(u);
  return true;
}
}  // namespace

int32_t SystemData::SharedFiller() { return Engine::GetRandom(2147483647); }

std::vector<uint8_t> SystemData::Encode(const SystemData& data, const Filler& filler) {
  std::vector<uint8_t> out;
  out.reserve(FileSize);
  PutInt32(filler(), out);
  PutInt32(data.Version, out);
  PutInt32(filler(), out);
  PutInt32(filler(), out);
  NrbfString::Write7BitLength(static_cast<uint32_t>(data.HashCode.size()), out);
  out.insert(out.end(), data.HashCode.begin(), data.HashCode.end());
  PutInt32(filler(), out);
  PutInt32(filler(), out);
  return out;
}

std::optional<SystemData> SystemData::Decode(std::span<const uint8_t> b) {
  size_t pos = 0;
  int32_t ignored = 0;
  SystemData d;
  if (!GetInt32(b, pos, ignored) || !GetInt32(b, pos, d.Version) || !GetInt32(b, pos, ignored) ||
      !GetInt32(b, pos, ignored)) {
    return std::nullopt;
  }
  uint32_t length = 0;
  // Each byte gives seven bits, lowest group first, and a clear top bit ends the length: 0x40
  // alone is 64. A sixth byte is refused.
  for (int shift = 0;; shift += 7) {
    if (shift > 28 || pos >= b.size()) return std::nullopt;
    const uint8_t byte = b[pos++];
    length |= static_cast<uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  if (length > b.size() - pos) return std::nullopt;
  d.HashCode.assign(reinterpret_cast<const char*>(b.data() + pos), length);
  pos += length;
  if (!GetInt32(b, pos, ignored) || !GetInt32(b, pos, ignored)) return std::nullopt;
  return d;
}

}  // namespace Frostline::Core
