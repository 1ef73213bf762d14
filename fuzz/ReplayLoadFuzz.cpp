// libFuzzer target for the replay loader. The first input byte picks what the rest is:
//   0: a replay file as stored (mutations mostly meet the checksum);
//   1: a replay file without its checksum, which is appended here, so mutations reach the header
//      and the frame stream readers;
//   2: a frame stream alone, read frame by frame.
// A file that decodes must encode to a file that decodes to the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/core/ReplayFile.h"
#include "game/core/SaveCipher.h"

using namespace Frostline;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 3;
  std::vector<uint8_t> rest(data + 1, data + size);
  if (mode == 2) {
    Core::ReplayFrameReader reader(rest);
    double delta = 0;
    std::vector<Engine::InputEvent> events;
    while (reader.Next(delta, events)) {
    }
    return 0;
  }
  if (mode == 1) {
    const std::string hex = Core::SaveCipher::Sha256Hex(rest);
    for (size_t i = 0; i < 32; ++i)
      rest.push_back(static_cast<uint8_t>(std::strtoul(hex.substr(2 * i, 2).c_str(), nullptr, 16)));
  }
  const auto decoded = Core::ReplayFile::Decode(rest);
  if (!decoded.ok) return 0;
  const std::vector<uint8_t> again = Core::ReplayFile::Encode(decoded.replay);
  const auto twice = Core::ReplayFile::Decode(again);
  if (!twice.ok || twice.replay.frames != decoded.replay.frames ||
      twice.replay.header.save != decoded.replay.header.save ||
      Core::ReplayFile::Encode(twice.replay) != again) {
    std::abort();
  }
  return 0;
}
