#pragma once
// Spawns a copy of its template at its own place, as its child, at a steady interval while enabled.

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Gimmick {

class Generator : public Engine::Behaviour {
 public:
  std::shared_ptr<Engine::Prefab> _Template;
  float _Interval = 0.5f;  // seconds
  FL_FIELDS(_Template, _Interval)

 protected:
  void Start() override;

 private:
  void Spawn();
};

}  // namespace Frostline::App::Game::Gimmick
