#pragma once
// Run-time loads by key, each tied to an owner object: the asset is released when the owner is
// destroyed. Every call makes its own load and its own release.

#include <memory>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Prefab.h"

namespace Frostline::App::Game::Res {

class Loader {
 public:
  // An object template; blocks until loaded. nullptr (with the store's error logged) for an
  // unknown key.
  static std::shared_ptr<Engine::Prefab> Load(const std::string& key, Engine::Object* owner) {
    return Engine::Assets::Load<Engine::Prefab>(key, owner);
  }
  // An asset of type T (material, sprite, font, data asset).
  template <class T>
  static std::shared_ptr<T> Load(const std::string& key, Engine::Object* owner) {
    return Engine::Assets::Load<T>(key, owner);
  }
  // Loads on a later frame; the release is registered when the load completes, and a failed load
  // fails the task with the store's error.
  static std::shared_ptr<Engine::LoadTask<Engine::Prefab>> LoadAsync(const std::string& key, Engine::Object* owner) {
    return Engine::Assets::LoadAsync<Engine::Prefab>(key, owner);
  }
};

}  // namespace Frostline::App::Game::Res
