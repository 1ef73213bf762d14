/*
 * Samples the main route and the branch at the same distance past the fork, splits the three poses
 * between them, and stands one arrow beside each. It then creates a time keeper for each sampled
 * point and ties both arrows to the object's visibility. All of this is skipped when the holder,
 * its course or its branch is missing.
 */
#include "game/level/gimmick/BranchArrow.h"

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "game/core/GameController.h"
#include "game/core/res/Holder.h"
#include "game/core/res/Loader.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/IVisibler.h"
#include "game/level/gimmick/TimeKeeper.h"

namespace Frostline::App::Game::Gimmick {

namespace {

using Actor::Lanesmith;

// The record carries the query: distance and route must be set, and Setup run against the
// branches, before GetPointDirection fills in the position and direction.
void Query(const Lanesmith& main, Lanesmith::RoadData& road, float dist, bool onBranch) {
  road.SetDist(dist);
  road.IsBranch = onBranch;
  road.Setup(main.Branches());
  main.GetPointDirection(road);
}

}  // namespace

void BranchArrow::Start() {
  auto* holder = GetComponent<Lanesmith::BranchHolder>();
  Lanesmith* main = holder ? holder->Creator.Get() : nullptr;
  if (!main || !holder->Branch) return;
  Lanesmith::BranchData& branch = *holder->Branch;
  // Done before DistStart is read and the routes are queried below.
  for (auto& b : main->Branches()) b.Setup(*main);

  const float at = branch.DistStart + branch.ArrowDistance;
  Query(*main, _RoadData, at, false);
  Query(*main, branchRoad_, at, true);

  // Poses that stay on the main route, and the others.
  std::vector<Pose> mainPoses, branchPoses;
  for (int p = 0; p < 3; ++p) {
    // The branch's Pose is a bit mask with bit p standing for pose p: a value of 5 keeps poses 0
    // and 2 on the main route and sends pose 1 down the branch.
    const bool keeps = (static_cast<int>(branch.Pose) & (1 << p)) != 0;
    (keeps ? mainPoses : branchPoses).push_back(static_cast<Pose>(p));
  }
  // In that example the branch has one pose, so it gets _Arrow01 and the main route _Arrow02; any
  // other split swaps them.
  Engine::Transform* mainArrow = branchPoses.size() == 1 ? _Arrow02.Get() : _Arrow01.Get();
  Engine::Transform* branchArrow = branchPoses.size() == 1 ? _Arrow01.Get() : _Arrow02.Get();

  // Each arrow stands beside its route, on the side away from the other one.
  const Engine::Vector3 fork =
      main->transform()->TransformPoint(main->bezierPath().GetAnchor(branch.StartBranchIndex));
  // Points from the fork to the middle between the two routes. A near-zero vector is left as it
  // is, since normalizing it would divide by zero.
  Engine::Vector3 v = (_RoadData.Pos + branchRoad_.Pos) * 0.5f - fork;
  if (glm::length(v) > Engine::kEpsilon) v = glm::normalize(v);
  const int poseSet = Instance::game() ? Instance::game()->PoseSet : 0;
  const auto mats = Res::MaterialArrayHolder::Get(Define::Path::ArrowMat(poseSet), gameObject());
  auto place = [&](Engine::Transform* arrow, const Lanesmith::RoadData& road,
                   const std::vector<Pose>& poses) {
    if (!arrow) return;
    // The sign of c.y tells which side of the road the middle lies on. For a road along +z with
    // the middle towards +x, c.y is negative and s becomes -x, so the arrow shifts 0.2 away from
    // the middle.
    const Engine::Vector3 c = glm::cross(v, road.Dir);
    const Engine::Vector3 s = glm::cross(road.Dir, c.y < 0.0f ? Engine::Vec3::up : Engine::Vec3::down);
    arrow->SetPositionAndRotation(road.Pos + 0.2f * s, Engine::Quat::LookRotation(road.Dir));
    std::vector<Engine::Renderer*> renderers =
        arrow->gameObject()->GetComponentsInChildren<Engine::Renderer>(true);
    // Renderers and poses pair up by index, so surplus renderers keep their material.
    for (size_t i = 0; i < renderers.size() && i < poses.size(); ++i) {
      const auto p = static_cast<size_t>(poses[i]);
      if (p < mats.size() && mats[p]) renderers[i]->SetSharedMaterial(mats[p]);
    }
  };
  place(mainArrow, _RoadData, mainPoses);
  place(branchArrow, branchRoad_, branchPoses);

  // Past the signs, on either route, the slow motion of the choice ends.
  if (auto choice = Res::Loader::Load(Define::Path::BranchChoice, gameObject())) {
    for (const Lanesmith::RoadData* road : {&_RoadData, &branchRoad_}) {
      Engine::GameObject* go = Engine::Instantiate(*choice, transform(), false);
      // The keeper holds a pointer into this component, so the two road records must outlive it.
      if (auto* keeper = go ? go->GetComponent<TimeKeeper>() : nullptr) keeper->RoadData = road;
    }
  }

  if (IVisibler* vis = GetComponent<IVisibler>()) {
    vis->OnVisibleObservable()
        .Subscribe([this](bool visible) {
          if (Engine::Transform* a = _Arrow01.Get()) a->gameObject()->SetActive(visible);
          if (Engine::Transform* a = _Arrow02.Get()) a->gameObject()->SetActive(visible);
        })
        .AddTo(*this);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::BranchArrow)
