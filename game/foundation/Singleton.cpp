#include "game/foundation/Singleton.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"

namespace Frostline::Core {

Engine::GameObject* InstantiateManagerTemplate(const std::string& key) {
  Engine::AssetSystem* assets = Engine::AssetSystem::Find();
  if (!assets) return nullptr;
  std::string file;
  std::string error;
  // No template is a normal answer ("no manager"), not a content error.
  if (!assets->store().Resolve(key, file, error)) return nullptr;
  std::shared_ptr<Engine::Prefab> prefab = assets->store().LoadShared<Engine::Prefab>(key, &error);
  if (!prefab) {
    Engine::Log::Error("manager template '" + key + "': " + error);
    return nullptr;
  }
  return Engine::Instantiate(*prefab);
}

}  // namespace Frostline::Core
