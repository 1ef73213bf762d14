// libFuzzer target for content loading. The first input byte picks what the rest is:
//   0: a prefab file, loaded, instantiated into a scene and run for a frame;
//   1: a scene file, the same way;
//   2: a data asset file, loaded as its declared type.
// The input is written into a content tree that links to the shipped content, so references to
// shipped prefabs, data and textures resolve as they do for a real content file. Any input must end
// in content errors or a clean load, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/StandardSystems.h"

namespace fs = std::filesystem;

namespace {

// A fresh tree in the temporary directory: every top-level entry of the shipped content as a link,
// and "Fuzz/" for the inputs. Save files of scenes that bring up the save manager go beside it.
const std::string& Root() {
  static const std::string root = [] {
    std::string pattern = (fs::temp_directory_path() / "frostline-content-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path shipped = FROSTLINE_SOURCE_CONTENT;
    for (const auto& entry : fs::directory_iterator(shipped)) {
      fs::create_symlink(entry.path(), fs::path(pattern) / entry.path().filename());
    }
    fs::create_directories(fs::path(pattern) / "Fuzz");
    fs::create_directories(fs::path(pattern + "-data"));
    Engine::Application::SetContentPath(pattern);
    Engine::Application::SetDataDir(pattern + "-data");
    Engine::ProjectSettings::Load(pattern + "/ProjectSettings.json");
    Engine::Log::SetEnabled(false);
    return pattern;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kinds[] = {"Fuzz/In.prefab", "Fuzz/In.scene", "Fuzz/In.asset"};
  const int kind = data[0] % 3;
  const std::string file = kinds[kind];
  {
    std::ofstream out(Root() + "/" + file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  Engine::World world;
  Engine::InstallStandardSystems(world);
  Engine::AssetSystem& assets = Engine::AssetSystem::Get();
  Engine::ContentErrors errors;
  errors.SetLogging(false);
  assets.store().SetErrorSink(&errors);
  std::string error;
  if (kind == 2) {
    assets.store().LoadFile(file, std::type_index(typeid(Engine::DataAsset)), error, file);
    return 0;
  }
  auto raw = assets.store().LoadFile(file, std::type_index(typeid(Engine::Prefab)), error, file);
  if (!raw) return 0;
  Engine::Scene& scene = world.CreateScene(file);
  Engine::InstantiateRoots(*std::static_pointer_cast<Engine::Prefab>(raw), scene, &errors);
  world.Frame(1.0 / 60.0);  // Awake, Start and one update of whatever was built
  return 0;
}
