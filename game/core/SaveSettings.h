#pragma once
// The save cipher's key and IV texts, read from the content settings file "SaveSettings.json"
// ({"AesKey": "...", "AesIV": "..."}, 16 characters each). Files can only be read back with the
// texts they were written with, so the texts live in content, next to the rest of the configuration.

#include <optional>
#include <string>

namespace Frostline::Core {

struct SaveSettings {
  static constexpr const char* FileName = "SaveSettings.json";

  std::string AesKey;
  std::string AesIV;

  // Reads <contentDir>/SaveSettings.json; empty optional (and a log line) when it is missing or
  // either text is not 16 bytes.
  static std::optional<SaveSettings> Load(const std::string& contentDir);
};

}  // namespace Frostline::Core
