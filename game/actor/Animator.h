#pragma once
// Drives the actor model's animator parameters from the hub's streams and data: the pose blend and
// speed every active frame, and one-off triggers for jumps, falls, combos, the goal and the start.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/actor/Parameter.h"

namespace Engine {
class Animator;
}

namespace Frostline::App::Game::Actor {

class Provider;
class DataBase;
class DataActor;

class Animator : public Engine::Behaviour {
 public:
  // The engine animator being driven (refreshed after a costume change).
  Engine::Animator* anim() const { return anim_.Get(); }
  bool moved() const { return moved_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Parameters on the current animator; remade for each new model.
  struct Parameters {
    Parameter<float> Speed;
    Parameter<float> Pose;
    Parameter<trigger> IsComplete;
    Parameter<bool> IsSpin;
    Parameter<int> PoseNum;
    Parameter<trigger> IsJump;
    Parameter<trigger> IsDown;
    Parameter<trigger> IsGoalJump;
    Parameter<trigger> IsMove;
    Parameter<float> PoseSet;
    Parameter<trigger> IsCombo;
    explicit Parameters(Engine::Animator* anim);
  };

  // Playable, alive and in an action that moves her.
  bool IsActiveFrame() const;
  void Bind(Engine::Animator* anim);
  void OnModelChanged(Engine::GameObject* model);

  Provider* hub_ = nullptr;
  DataBase* data_ = nullptr;
  DataActor* actor_ = nullptr;
  bool secondModel_ = false;
  Engine::Ref<Engine::Animator> anim_;
  std::optional<Parameters> params_;
  bool moved_ = false;
};

}  // namespace Frostline::App::Game::Actor
