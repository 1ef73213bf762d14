#pragma once
// The sign of a fork: two arrows a little way past the fork's start, one over the main route and
// one over the branch, each coloured with the poses that lead along it.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/actor/Lanesmith.h"
#include "game/level/gimmick/IRoadData.h"

namespace Frostline::App::Game::Gimmick {

class BranchArrow : public Engine::Behaviour, public IRoadData {
 public:
  Engine::Ref<Engine::Transform> _Arrow01;  // marks a route of one pose
  Engine::Ref<Engine::Transform> _Arrow02;  // marks a route of two poses
  FL_FIELDS(_Arrow01, _Arrow02)

  Actor::Lanesmith::RoadData* GetData() override { return &_RoadData; }
  const Actor::Lanesmith::RoadData& BranchRoad() const { return branchRoad_; }

 protected:
  void Start() override;

 private:
  Actor::Lanesmith::RoadData _RoadData;
  Actor::Lanesmith::RoadData branchRoad_;
};

}  // namespace Frostline::App::Game::Gimmick
