#pragma once
// Kicks the model's jointed physics bones (hair, ribbons, a scarf end, a cape) when she is knocked
// back, falls or makes a rewarded match, so they swing and settle on their springs.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Rigidbody;
}  // namespace Engine

namespace Frostline::App::Game::Actor {

class Provider;

class BoneSwing : public Engine::Behaviour {
 public:
  static constexpr float HitKick = 5.0f;
  static constexpr float RewardKick = 10.0f;
  static constexpr float AfterKickSeconds = 1.0f;

  size_t bodyCount() const { return bodies_.size(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Collect(Engine::GameObject* model);
  void Kick(float strength);

  Engine::Ref<Provider> hub_;
  std::vector<Engine::Ref<Engine::Rigidbody>> bodies_;
  static constexpr size_t kMaxPending = 8;
  std::vector<float> pending_;  // seconds until each later kick
};

}  // namespace Frostline::App::Game::Actor
