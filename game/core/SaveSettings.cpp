/*
 * Loads the two cipher texts and hands them out only as a complete pair of the right length.
 */
#include "game/core/SaveSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Frostline::Core {

std::optional<SaveSettings> SaveSettings::Load(const std::string& contentDir) {
  const std::string path = contentDir + "/" + FileName;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Engine::Log::Error("save: cannot open " + path);
    return std::nullopt;
  }
  // Parsing without exceptions turns malformed text into a value that is no object, so both texts
  // stay empty and the length check below reports it.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  SaveSettings s;
  if (j.is_object() && j.contains("AesKey") && j["AesKey"].is_string() && j.contains("AesIV") &&
      j["AesIV"].is_string()) {
    s.AesKey = j["AesKey"].get<std::string>();
    s.AesIV = j["AesIV"].get<std::string>();
  }
  // size() counts bytes: sixteen characters with an accented UTF-8 letter among them are too long.
  if (s.AesKey.size() != 16 || s.AesIV.size() != 16) {
    Engine::Log::Error(path + ": \"AesKey\" and \"AesIV\" must be texts of 16 bytes");
    return std::nullopt;
  }
  return s;
}

}  // namespace Frostline::Core
