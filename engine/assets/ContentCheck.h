#pragma once
// Checks a whole content tree: the catalog, the build list, and every prefab, scene and data
// asset, each loaded and (prefabs and scenes) instantiated in a headless world of its own.

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace Engine {

struct ContentCheckReport {
  ContentErrors errors;
  std::vector<std::string> checkedFiles;  // content-relative
};

// Reads ProjectSettings.json from the root first (layers and tags). Errors are collected, not logged.
ContentCheckReport CheckContent(const std::string& contentRoot);

}  // namespace Engine
