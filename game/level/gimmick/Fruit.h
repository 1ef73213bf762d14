#pragma once
// The goal fruit: a big sweet (chosen by the level number) that drops onto the course a little
// ahead of the skater and runs ahead of her along the true route once she starts. Caught, it
// bursts into small hearts of her pose; uncaught at the end of the course, it flies on to the
// goal's top floor and can no longer be caught. Absent in bonus mode.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Provider.h"
#include "game/core/data/DataGame.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/Heart.h"

namespace Frostline::App::Game::Gimmick {

class Fruit : public GimmickBase {
 public:
  enum class ActionType : int32_t { Idle = 0, Move = 1, Goal = 2 };

  std::shared_ptr<Frostline::Data::DataGame> _DataGame;
  Engine::Ref<Engine::Transform> _MeshRoot;
  Engine::AnimationCurve _Curve{{0.0f, 0.0f}, {0.5f, 0.3f}, {1.0f, 0.0f}};  // bobbing height
  std::vector<std::shared_ptr<Engine::Prefab>> _TemplateHeart;           // per pose A, B, C
  int _HeartNum = 8;
  FL_FIELDS(_DataGame, _MeshRoot, _Curve, _TemplateHeart, _HeartNum)

  // Which sweet a level shows: ((level - 1) mod count) + 1, kept within 1 .. count.
  static int SweetNumber(int stageDisplayNo, int count);

  ActionType action() const { return action_; }
  const Actor::Lanesmith::RoadData& road() const { return road_; }
  Engine::Transform* model() const { return model_.Get(); }
  bool caught() const { return caught_; }
  const std::vector<Engine::Ref<Heart>>& hearts() const { return hearts_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void PrepareHearts();
  void Burst(const Collision::HitParam& hit);
  void Run(float dt);
  void FlyOn(float dt);

  ActionType action_ = ActionType::Idle;
  Actor::Lanesmith::RoadData road_;
  Engine::Ref<Actor::Lanesmith> course_;
  Engine::Ref<Actor::Provider> skater_;
  Engine::Ref<Engine::Transform> model_;
  Engine::Ref<Engine::Transform> topFloor_;
  Engine::Ref<Engine::Collider> collider_;
  std::optional<Engine::Vector3> flight_;
  std::vector<Engine::Ref<Heart>> hearts_;
  std::vector<std::vector<Engine::Ref<Engine::Transform>>> ready_;  // per pose, made inactive at start
  float bob_ = 0.0f;
  bool caught_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
