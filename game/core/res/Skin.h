#pragma once
// Costume models by number: "Costumes/{0}", or "CNCostumes/{0}" for the Chinese variants.

#include <memory>
#include <string>

#include "game/core/res/Loader.h"

namespace Frostline::App::Game::Res {

class Skin {
 public:
  static std::string Key(int no, bool chinese);
  static std::shared_ptr<Engine::Prefab> Load(int no, Engine::Object* owner, bool chinese) {
    return Loader::Load(Key(no, chinese), owner);
  }
  static std::shared_ptr<Engine::LoadTask<Engine::Prefab>> LoadAsync(int no, Engine::Object* owner, bool chinese) {
    return Loader::LoadAsync(Key(no, chinese), owner);
  }
};

}  // namespace Frostline::App::Game::Res
