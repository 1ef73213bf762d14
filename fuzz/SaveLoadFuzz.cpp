// libFuzzer target for the save load path. The first input byte picks what the rest is:
//   0: "game.bin" as stored, with a "system.bin" whose digest matches, so it reaches the decoder;
//   1: the decrypted plaintext (NRBF stream), encrypted here with the shipped texts, so mutations
//      reach the stream reader and the JSON layer instead of dying in the cipher;
//   2: the JSON text itself, wrapped and encrypted here;
//   3: "system.bin", beside a valid "game.bin".
// Each runs the full start sequence of the save manager on files in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameFile.h"
#include "game/core/NrbfString.h"
#include "game/core/PlayerNotice.h"
#include "game/core/SaveCipher.h"
#include "game/core/SaveManager.h"
#include "support/MemoryFileOperations.h"

using namespace Frostline;

namespace {
const char* kKey = "C5E2F7A1D3B86E0C";
const char* kIV = "9BD07E2A5F1C3E8A";

std::vector<uint8_t> SystemFor(const std::vector<uint8_t>& game) {
  Core::SystemData d;
  d.HashCode = Core::SaveCipher::Sha256Hex(game);
  return Core::SystemData::Encode(d, [] { return 7; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet =
      (Engine::Log::SetEnabled(false), Core::PlayerNotice::SetSink([](std::string_view) {}), true);
  (void)quiet;
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 4;
  std::vector<uint8_t> rest(data + 1, data + size);
  const Core::SaveCipher cipher(kKey, kIV);

  FrostlineTest::MemoryFileOperations files;
  const std::string dir = "/save";
  std::vector<uint8_t> game;
  std::vector<uint8_t> system;
  switch (mode) {
    case 0:
      game = rest;
      break;
    case 1:
      rest.resize(Core::GameFile::WorkingBufferSize(rest.size()), 0);
      game = *cipher.Encrypt(rest);
      break;
    case 2:
      game = Core::GameFile::Encode(std::string(rest.begin(), rest.end()), cipher);
      break;
    default:
      game = Core::GameFile::Encode(R"({"Game":{"Coin":1}})", cipher);
      system = rest;
      break;
  }
  if (mode != 3) system = SystemFor(game);
  files.files[dir + "/game.bin"] = game;
  files.files[dir + "/system.bin"] = system;

  App::Manager::SaveManager save;
  save.SetDirectories(dir, dir + "/internal");
  save.SetCipherTexts(kKey, kIV);
  save.SetFileOperations(&files);
  save.SetFiller([] { return 0; });
  save.StartUp();
  // Whatever loaded must save and load back to the same record; only a file intact but made with
  // another key is never written over.
  const std::string once = save.Game().Guid;
  if (save.writesRefused()) {
    if (save.Save() || files.files[dir + "/game.bin"] != game) __builtin_trap();
    return 0;
  }
  if (!save.Save()) __builtin_trap();
  save.Load();
  if (save.lastLoadOutcome() != Core::SaveSystem::LoadOutcome::Loaded || save.Game().Guid != once)
    __builtin_trap();
  return 0;
}
