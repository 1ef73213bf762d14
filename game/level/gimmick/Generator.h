#pragma once
// Spawns a copy of its template at its own place, as its child, at a steady interval while enabled
// and active.
// Copies whose life ends through `Despawn` come back to it and are spawned again, so a generator
// that runs all stage long stops making objects once it has as many as are out at once; `_PoolSize`
// of them are made (inactive) when it wakes, with the stage.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Frostline::App::Game::Gimmick {

class Generator : public Engine::Behaviour {
 public:
  std::shared_ptr<Engine::Prefab> _Template;
  float _Interval = 0.5f;  // seconds
  int _PoolSize = 0;       // copies made ahead
  FL_FIELDS(_Template, _Interval, _PoolSize)

  // Ends a spawned copy's life: it goes back to the generator that made it, to be spawned again;
  // any other object is destroyed.
  static void Despawn(Engine::GameObject& copy);

  // Copies waiting to be spawned again.
  int idleCount() const { return static_cast<int>(idle_.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Spawn();
  Engine::GameObject* Make();
  bool Owns(const Engine::GameObject& copy) const;

  std::vector<Engine::Ref<Engine::GameObject>> made_;
  std::vector<Engine::Ref<Engine::GameObject>> idle_;
  uint64_t timer_ = 0;  // the spawn timer's id with the scheduler
};

}  // namespace Frostline::App::Game::Gimmick
