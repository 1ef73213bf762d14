/*
 * Checks a content tree by actually loading it and gathers what goes wrong in one report. Settings
 * come first, then the catalog and build list, then the asset files found on disk; prefabs and
 * scenes are also instantiated and run for a frame. Each step gets a fresh World and content store
 * that send errors to the shared report, so one file's objects don't carry over to the next.
 */
#include "engine/assets/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"

namespace Engine {

namespace fs = std::filesystem;

ContentCheckReport CheckContent(const std::string& root, const ContentCheckHooks& hooks) {
  ContentCheckReport report;
  report.errors.SetLogging(false);
  std::error_code ec;
  // The error-code overload makes a missing path return false instead of throwing.
  if (!fs::is_directory(root, ec)) {
    report.errors.Add(root, "", "", "not a content directory");
    return report;
  }
  if (!ProjectSettings::Load(root + "/ProjectSettings.json")) {
    report.errors.Add("ProjectSettings.json", "", "", "missing or unreadable");
  }

  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       ++it) {
    if (!it->is_regular_file()) continue;
    const std::string ext = it->path().extension().string();
    // Other registered kinds (materials, shaders, images, sounds, fonts) are loaded on their own
    // too; ".json" is left out, as plain settings files share it.
    const AssetLoaders::Loader* other = ext == ".json" ? nullptr : AssetLoaders::FindByExtension(ext);
    if (ext == ".prefab" || ext == ".scene" || ext == ".asset" || other) {
      files.push_back(fs::relative(it->path(), root).generic_string());
    }
  }
  // Directory iteration order is unspecified; sorting keeps the report's order the same between
  // runs.
  std::sort(files.begin(), files.end());

  // The frame runs after the body returns but while the World and error sink are still alive, so a
  // hook called in the body sees the scene before that frame.
  auto checkOne = [&](const std::function<void(AssetSystem&)>& body) {
    World world;
    AssetSystem& assets = AssetSystem::Install(world, root);
    assets.store().SetErrorSink(&report.errors);
    body(assets);
    world.Frame(1.0 / 60.0);  // Start runs, end-of-frame work settles
  };

  // The catalog and the build list name files that must exist.
  checkOne([&](AssetSystem& assets) {
    // A tree without a catalog is accepted; a catalog that is present must parse as an object, and
    // each key that fails to resolve gets its own error.
    Json catalog;
    std::string error;
    if (fs::exists(root + "/catalog.json", ec)) {
      if (!ContentStore::ReadJsonFile(root + "/catalog.json", catalog, error) || !catalog.is_object()) {
        report.errors.Add("catalog.json", "", "", error.empty() ? "expected an object" : error);
      } else {
        for (auto it = catalog.begin(); it != catalog.end(); ++it) {
          std::string file;
          if (!assets.store().Resolve(it.key(), file, error))
            report.errors.Add("catalog.json", "", it.key(), error);
        }
      }
    }
    for (const auto& s : assets.scenes().buildList()) {
      if (!fs::is_regular_file(root + "/" + s.file, ec)) {
        report.errors.Add("Scenes/BuildList.json", "", s.name, "scene file " + s.file + " does not exist");
      }
    }
    if (hooks.whole) hooks.whole(assets, report.errors);
  });

  // Log lines from game code during the checks are the checker's business, not the user's.
  for (const std::string& file : files) {
    report.checkedFiles.push_back(file);
    checkOne([&](AssetSystem& assets) {
      const std::string ext = fs::path(file).extension().string();
      std::string error;
      if (ext != ".prefab" && ext != ".scene" && ext != ".asset") {
        const AssetLoaders::Loader* loader = AssetLoaders::FindByExtension(ext);
        if (loader && !assets.store().LoadFile(file, loader->kind, error, file)) {
          // Loaders name the file themselves.
          if (error.rfind(file + ": ", 0) == 0) error.erase(0, file.size() + 2);
          report.errors.Add(file, "", "", error);
        }
        return;
      }
      if (ext == ".asset") {
        if (!assets.store().LoadFile(file, std::type_index(typeid(DataAsset)), error, file) &&
            !error.empty()) {
          // The load may already have reported errors for this file through the sink. Files are
          // checked one at a time, so looking at the last entry is enough to avoid adding a second
          // one.
          if (report.errors.list().empty() || report.errors.list().back().file != file)
            report.errors.Add(file, "", "", error);
        }
        return;
      }
      auto raw = assets.store().LoadFile(file, std::type_index(typeid(Prefab)), error, file);
      if (!raw) {
        report.errors.Add(file, "", "", error);
        return;
      }
      // The cast relies on the load above having asked for the Prefab kind, which serves scene
      // files as well.
      auto prefab = std::static_pointer_cast<Prefab>(raw);
      Scene& scene = World::Current()->CreateScene(file);
      InstantiateRoots(*prefab, scene, &report.errors);
      if (hooks.instantiated) hooks.instantiated(file, scene, assets, report.errors);
    });
  }
  return report;
}

}  // namespace Engine
