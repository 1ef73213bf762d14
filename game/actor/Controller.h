#pragma once
// Turns the game status and the skater's events into her status, her spin (fever) and counters:
// Init -> Fine one frame after creation, Dead when her vitality runs out (which ends the stage),
// the spin after enough rewarded pose successes, extended by hearts and ended by its timers.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/actor/Event.h"

namespace Frostline::App::Game::Actor {

class Provider;
class DataActor;

class Controller : public Engine::Behaviour {
 public:
  Controller();
  ~Controller() override;

  const std::shared_ptr<DataActor>& data() const { return data_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnEvent(Event e);
  void FireLevelup();
  void FindJoint(Engine::GameObject* model);

  Engine::Ref<Provider> hub_;
  std::shared_ptr<DataActor> data_;
  Engine::Ref<Engine::Animator> cameraAnim_;
  bool cameraSearched_ = false;
  int levelupHash_ = 0;
};

}  // namespace Frostline::App::Game::Actor
