#pragma once
// A performer of the gold finish: either the skater herself or a figure placed at the goal (hidden
// until the goal jump starts). After a gold finish and a short wait it runs along its own short
// path and strikes a pose at the end.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/actor/Provider.h"

namespace Frostline::App::Game::Gimmick {

class GoalActor : public Engine::Behaviour {
 public:
  enum class Status : int32_t { Idle = 0, Run = 1, Pose = 2 };

  bool _IsActor = false;  // the performer is the skater
  float _Speed = 3.0f;    // along the path, units per second
  float _DelaySec = 0.0f;
  std::vector<Engine::Ref<Engine::Renderer>> _MeshPants;
  std::shared_ptr<Engine::Material> _MatPantsCN;
  FL_FIELDS(_IsActor, _Speed, _DelaySec, _MeshPants, _MatPantsCN)

  Status status() const { return status_; }
  float distance() const { return distance_; }
  // The object that runs: the skater's animated model, or this figure's.
  Engine::Transform* performer() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Run();
  Engine::Animator* animator() const;

  Engine::Ref<Engine::PathCreator> path_;
  Engine::Ref<Engine::Animator> figure_;
  Engine::Ref<Actor::Provider> skater_;
  Status status_ = Status::Idle;
  float distance_ = 0.0f;
  Engine::Vector3 finalFacing_{0.0f, 0.0f, 1.0f};
  int32_t isMove_ = Engine::Animator::StringToHash("IsMove");
  int32_t goalMove_ = Engine::Animator::StringToHash("GoalMove");
};

}  // namespace Frostline::App::Game::Gimmick
