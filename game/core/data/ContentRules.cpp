/*
 * Checks the content in steps and collects what it finds in the caller's error list instead of
 * stopping the program. The build list and text table are tested independently; the stage lists
 * come next, and the loop start last, since its range depends on the length of the ordinary list.
 * A data asset that fails to load ends the check early.
 */
#include "game/core/data/ContentRules.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Application.h"
#include "game/core/TextData.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataStage.h"

namespace Frostline::Data {

namespace {

// Gives an error message the file behind a key, or the key itself when it does not resolve.
std::string FileOf(Engine::ContentStore& store, const std::string& key) {
  std::string file, error;
  return store.Resolve(key, file, error) ? file : key;
}

}  // namespace

void ContentRules::Check(Engine::AssetSystem& assets, Engine::ContentErrors& errors) {
  Engine::ContentStore& store = assets.store();
  if (assets.scenes().buildList().empty()) {
    errors.Add("Scenes/BuildList.json", "", "Scenes", "the build list has no scenes");
  }

  // The text table is read by its own component, not the asset loader: broken, it would leave every
  // label of the game empty without a word.
  {
    const std::string table = Utility::TextData::DefaultTable;
    const std::string root = store.root().empty() ? Engine::Application::contentPath() : store.root();
    std::ifstream in(root + "/" + table, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // The last argument turns parse exceptions off, so broken JSON comes back as a discarded
    // value. An unopened file leaves the text empty and is discarded too, which is why the stream
    // is tested first below.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in) {
      errors.Add(table, "", "", "cannot read the text table");
    } else if (doc.is_discarded() || !doc.is_object() || !doc.contains("Text") || !doc["Text"].is_object()) {
      errors.Add(table, "", "", "the text table is not of the form {\"Text\": {key: text}}");
    }
  }

  std::string error;
  auto stages = store.LoadShared<DataStage>("DataStage", &error);
  const std::string stageFile = FileOf(store, "DataStage");
  if (!stages) {
    errors.Add(stageFile, "", "", "cannot load the stage lists: " + error);
    return;
  }
  auto checkList = [&](const char* field, const std::vector<DataStage::OrderData>& list) {
    if (list.empty()) {
      errors.Add(stageFile, "", field, "the list is empty");
      return;
    }
    // The reported index counts from 0: a missing template in the third ordinary entry appears as
    // Order[2].Name.
    for (size_t i = 0; i < list.size(); ++i) {
      std::string file, why;
      if (!store.Resolve(list[i].Name, file, why)) {
        errors.Add(stageFile, "", std::string(field) + "[" + std::to_string(i) + "].Name",
                   "no stage template '" + list[i].Name + "'");
      }
    }
  };
  checkList("Order", stages->Order);
  checkList("OrderBonus", stages->OrderBonus);

  auto game = store.LoadShared<DataGame>("DataGame", &error);
  if (!game) {
    errors.Add(FileOf(store, "DataGame"), "", "", "cannot load the game data: " + error);
    return;
  }
  const int loop = game->System.StageNoLoopStart;
  const int n = static_cast<int>(stages->Order.size());
  // With five stages, 1 to 5 pass while 0 and 6 are reported. An empty list is skipped here
  // because checkList has already reported it and no position would be valid.
  if (n > 0 && (loop < 1 || loop > n)) {
    errors.Add(FileOf(store, "DataGame"), "", "System.StageNoLoopStart",
               std::to_string(loop) + " is outside 1.." + std::to_string(n) + " (the positions of DataStage.Order)");
  }
}

}  // namespace Frostline::Data
