#pragma once
// Shared pieces of the save tests: a save manager on a chosen directory and file layer, and
// helpers to read and forge the two files.

#include <string>
#include <vector>

#include "game/core/DiskFileOperations.h"
#include "game/core/GameFile.h"
#include "game/core/NrbfString.h"
#include "game/core/SaveCipher.h"
#include "game/core/SaveManager.h"
#include "game/core/SystemData.h"

namespace FrostlineTest {

inline const char* kKey = "C5E2F7A1D3B86E0C";
inline const char* kIV = "9BD07E2A5F1C3E8A";

// A save manager that is not attached to a world: StartUp() is what Awake runs.
inline std::unique_ptr<Frostline::App::Manager::SaveManager> MakeSave(
    const std::string& dir, Frostline::Core::IFileOperations* files = nullptr) {
  auto m = std::make_unique<Frostline::App::Manager::SaveManager>();
  m->SetDirectories(dir, dir + "/internal");
  m->SetCipherTexts(kKey, kIV);
  if (files) m->SetFileOperations(files);
  return m;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  return Frostline::Core::DiskFileOperations::Shared()
      .ReadAll(path, 1u << 26)
      .value_or(std::vector<uint8_t>{});
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  Frostline::Core::DiskFileOperations::Shared().CreateDirectories(path.substr(0, path.rfind('/')));
  Frostline::Core::DiskFileOperations::Shared().WriteAll(path, bytes);
}

// The JSON text inside a game file, or "" when it does not decode.
inline std::string JsonIn(const std::vector<uint8_t>& gameFile) {
  auto r = Frostline::Core::GameFile::Decode(gameFile, Frostline::Core::SaveCipher(kKey, kIV));
  return r.ok ? r.json : std::string();
}

// A system file whose digest matches `gameFile`.
inline std::vector<uint8_t> SystemFileFor(const std::vector<uint8_t>& gameFile) {
  Frostline::Core::SystemData d;
  d.HashCode = Frostline::Core::SaveCipher::Sha256Hex(gameFile);
  return Frostline::Core::SystemData::Encode(d, [] { return 12345; });
}

// Encrypts raw plaintext bytes as a game file would be.
inline std::vector<uint8_t> Encrypt(std::vector<uint8_t> plain, const char* key = kKey) {
  plain.resize(Frostline::Core::GameFile::WorkingBufferSize(plain.size()), 0);
  return *Frostline::Core::SaveCipher(key, kIV).Encrypt(plain);
}

inline std::vector<uint8_t> NrbfOf(const std::string& text) {
  std::vector<uint8_t> out;
  Frostline::Core::NrbfString::Write(text, out);
  return out;
}

}  // namespace FrostlineTest
