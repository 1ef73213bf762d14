#pragma once
// Moves the skater along the course every frame according to her action, and plays each special
// movement: combo jump, slope jump, knock-back, fall, the goal jump with its heart-paid steps and
// the final turn. Every physics step it stretches her attack capsule over the stretch travelled
// since the last step, so a fast skater cannot pass a gate or item between two steps.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/actor/Action.h"
#include "game/actor/Lanesmith.h"

namespace Frostline::App::Game::Actor {

class Provider;
class DataActor;

class Mover : public Engine::Behaviour {
 public:
  FL_FIELDS(_Lanesmith)
  Mover();
  ~Mover() override;

  // The course; when empty, the first course in the scene that carries a road mesh.
  Engine::Ref<Lanesmith> _Lanesmith;

  const Lanesmith::RoadData& road() const { return road_; }
  Lanesmith* course() const { return course_.Get(); }

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void OnAction(Action action);
  // Per-frame movements.
  void Move(float dt);
  void Spin(float dt);
  void Combo(float dt);
  void SlopeJump(float dt);
  void Damaged(float dt);
  // Advances the cursor without a fork check and puts her on the course facing along it.
  void Follow(float dt);
  void Place();
  // Reactions on entering an action.
  void StartKnockBack();
  void StartFall();
  void StartGoalJump();
  void GoalStep(int step);
  void StartFinish();
  void RigToModel();
  void RigHome();
  float BaseSpeed() const;
  Engine::Transform* model() const;

  Engine::Ref<Provider> hub_;
  std::shared_ptr<DataActor> data_;
  Engine::Ref<Lanesmith> course_;
  Lanesmith::RoadData road_;
  float turnTimer_ = 0.0f;
  bool onBranch_ = false;
  bool combo_ = false;
  Engine::Ref<Engine::Transform> cameraRig_;
  Engine::Ref<Engine::Transform> rigHome_;
  float slopeEnd_ = 0.0f;
  bool slopeRewarded_ = false;
  float hopHeight_ = 0.0f;
  Engine::Ref<Engine::CapsuleCollider> capsule_;
  Engine::Vector3 capsulePrev_{0.0f};
  Engine::Vector3 capsuleCenter_{0.0f};
};

}  // namespace Frostline::App::Game::Actor
