#pragma once
// The JSON form of the save record: compact, members in declaration order, names as declared.
// Reading starts every record from its defaults, sets the members the text names, skips names it
// does not know and leaves missing members at their defaults. A member whose value has the wrong
// type or does not fit (an int beyond 32 bits, a fraction) keeps its default, a list element that is
// not a record is dropped; each such case is reported as an issue, so a lenient load can go on and a
// strict check (the import command) can refuse.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SaveData.h"

namespace Frostline::App::Manager {

struct JsonIssue {
  std::string path;     // "Game.Stages[3].Round"
  std::string message;  // "expected an integer from -2147483648 to 2147483647"
};

struct JsonReadResult {
  bool parsed = false;             // false: not JSON at all (or nested too deeply); the record is untouched
  std::string error;               // why it did not parse
  std::vector<JsonIssue> issues;   // members that kept their defaults
  std::vector<JsonIssue> unknown;  // names the records do not have (skipped)
};

class SaveDataJson {
 public:
  // Nesting deeper than this is refused before parsing; the records nest five levels.
  static constexpr int MaxDepth = 64;

  static nlohmann::ordered_json ToJson(const SaveData& data);
  // The compact text stored in "game.bin".
  static std::string ToText(const SaveData& data);
  // Reads `text` into `out` (which should start as a new record). Never throws.
  static JsonReadResult Read(std::string_view text, SaveData& out);
  // Reads an already parsed value into `out`.
  static void Read(const nlohmann::json& value, SaveData& out, JsonReadResult& result);
};

}  // namespace Frostline::App::Manager
