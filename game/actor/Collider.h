#pragma once
// The skater's trigger bookkeeping: keeps the hub's list of trigger colliders she stands in, and
// switches her body collider off when she dies.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Frostline::App::Game::Actor {

class Provider;

class Collider : public Engine::Behaviour {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  Engine::Ref<Provider> provider_;
};

}  // namespace Frostline::App::Game::Actor
