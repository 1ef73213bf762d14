#pragma once
// Checks a whole content tree: the catalog, the build list, and every prefab, scene and data
// asset, each loaded and (prefabs and scenes) instantiated in a headless world of its own.

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace Engine {

struct ContentCheckReport {
  ContentErrors errors;
  std::vector<std::string> checkedFiles;  // content-relative
};

class AssetSystem;
class Scene;

// Checks the caller adds: `instantiated` sees each prefab or scene once it is built in its world
// (e.g. that the textures its images name exist), `whole` runs once in a world of its own.
struct ContentCheckHooks {
  std::function<void(const std::string& file, Scene& scene, AssetSystem& assets, ContentErrors& errors)>
      instantiated;
  std::function<void(AssetSystem& assets, ContentErrors& errors)> whole;
};

// Reads ProjectSettings.json from the root first (layers and tags). Errors are collected, not logged.
ContentCheckReport CheckContent(const std::string& contentRoot, const ContentCheckHooks& hooks = {});

}  // namespace Engine
