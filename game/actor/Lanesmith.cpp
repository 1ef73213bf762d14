#include "game/actor/Lanesmith.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/actor/IPathUpdater.h"

namespace Frostline::App::Game::Actor {

using Engine::VertexPath;

const std::string Lanesmith::BranchArrowKey = "Assets/Prefabs/Game/Runtime/BranchArrow.prefab";
const std::string Lanesmith::BranchStartKey = "Assets/Prefabs/Game/Runtime/BranchStart.prefab";
Lanesmith::TemplateLoader Lanesmith::Loader;

Lanesmith::Lanesmith() = default;
Lanesmith::~Lanesmith() = default;

Engine::PathCreator* Lanesmith::creator() const {
  if (Engine::PathCreator* c = creator_.Get()) return c;
  creator_.Reset(GetComponent<Engine::PathCreator>());
  return creator_.Get();
}

const VertexPath& Lanesmith::path() const { return creator()->path(); }
const Engine::BezierPath& Lanesmith::bezierPath() const { return creator()->bezierPath(); }

void Lanesmith::Start() {
  for (BranchData& b : _Branches) b.Setup(*this);
}

namespace {

bool IsSinglePose(Lanesmith::Pose pose) {
  const auto v = static_cast<int32_t>(pose);
  return v == 1 || v == 2 || v == 4;
}

// Instantiates a marker under the main course and tells it its branch. The template is loaded on
// first need and kept on the course.
void CreateMarker(Lanesmith& main, Lanesmith::BranchData& branch, std::shared_ptr<Engine::Prefab>& tpl,
                  const std::string& key) {
  if (!tpl && Lanesmith::Loader) tpl = Lanesmith::Loader(key, *main.gameObject());
  if (!tpl) {
    Engine::Log::Warning("Lanesmith: no template for " + key);
    return;
  }
  Engine::GameObject* marker = Engine::Instantiate(*tpl, main.transform(), false);
  if (!marker) return;
  auto* holder = marker->AddComponent<Lanesmith::BranchHolder>();
  holder->Creator = &main;
  holder->Branch = &branch;
}

float ClosestDistanceOfAnchor(const Lanesmith& main, int anchor) {
  const Engine::Vector3 world = main.transform()->TransformPoint(main.bezierPath().GetAnchor(anchor));
  return main.path().GetClosestDistanceAlongPath(world);
}

}  // namespace

void Lanesmith::BranchData::Setup(Lanesmith& main) {
  if (_IsSetup) return;
  _IsSetup = true;
  // A course without a path, or with fewer anchors than the branch names, is bad content: the
  // content error says which; here the branch just stays unused.
  const int anchors = main.creator() ? main.bezierPath().NumAnchorPoints() : 0;
  if (StartBranchIndex < 0 || StartBranchIndex >= anchors || EndBranchIndex >= anchors) {
    Engine::Log::Error("Lanesmith " + main.gameObject()->name() + ": branch anchors " +
                       std::to_string(StartBranchIndex) + ".." + std::to_string(EndBranchIndex) +
                       " are outside the course's " + std::to_string(anchors) + " anchors");
    return;
  }
  DistStart = ClosestDistanceOfAnchor(main, StartBranchIndex);
  if (EndBranchIndex >= 0) DistEnd = ClosestDistanceOfAnchor(main, EndBranchIndex);
  CreateMarker(main, *this, main._BranchArrow, BranchArrowKey);
  CreateMarker(main, *this, main._BranchStart, BranchStartKey);
  IsTrueRoute = !IsSinglePose(Pose);
  // Sample the branch's curve now, so the frame that turns onto it allocates nothing.
  if (const Lanesmith* branch = Creator.Get()) branch->path();
}

// --- RoadData ------------------------------------------------------------------------------------

void Lanesmith::RoadData::Setup(const std::vector<BranchData>& branches) {
  _Branches.clear();
  _Branches.reserve(branches.size());
  for (const BranchData& b : branches) {
    if (b.Creator) _Branches.push_back(&b);
  }
  std::stable_sort(_Branches.begin(), _Branches.end(),
                   [](const BranchData* a, const BranchData* b) { return a->DistStart < b->DistStart; });
  if (!IsBranch) {
    _NextBranch = _Branches.empty() ? nullptr : _Branches.front();
    return;
  }
  // Standing on a branch: the last fork already started at or before this distance.
  for (const BranchData* b : _Branches) {
    if (b->DistStart <= _Dist) _NextBranch = b;
  }
}

void Lanesmith::RoadData::CheckBranch(int pose, float offset) {
  const BranchData* b = _NextBranch;
  if (!b || !(_DistPrev < b->DistStart && b->DistStart <= _Dist + offset)) return;
  // Pose None (-1) maps to bit 31, which no branch holds: it always turns off.
  const uint32_t bit = 1u << (static_cast<uint32_t>(pose) & 31u);
  IsBranch = (static_cast<uint32_t>(b->Pose) & bit) == 0;
}

void Lanesmith::RoadData::EndBranch() {
  ++_BranchIndex;
  _NextBranch = _BranchIndex >= 0 && static_cast<size_t>(_BranchIndex) < _Branches.size()
                    ? _Branches[static_cast<size_t>(_BranchIndex)]
                    : nullptr;
  IsBranch = false;
}

// --- Queries -------------------------------------------------------------------------------------

void Lanesmith::GetPointDirection(RoadData& road) const {
  const VertexPath* use = &path();
  float dist = road._Dist;
  const BranchData* b = road._NextBranch;
  if (!road.IsBranch) {
    // A fork passed without turning off is dropped once its rejoin lies behind.
    if (b && b->DistEnd <= dist) road.EndBranch();
  } else if (b && b->DistStart <= dist) {
    if (const Lanesmith* branch = b->Creator.Get()) {
      road.IsOnBranch = true;
      const VertexPath& branchPath = branch->path();
      const float e = dist - b->DistStart;
      if (e >= branchPath.length()) {
        // Rejoin: the overshoot past the branch end carries on past the rejoin point.
        road._DistPrev = dist;
        road._Dist = e + b->DistEnd - branchPath.length();
        road.EndBranch();
        road.IsOnBranch = false;
        dist = road._Dist;
      } else {
        use = &branchPath;
        dist = e;
      }
    }
  }
  const float length = use->length();
  const float t = length > 0.0f ? dist / length : 0.0f;
  road.Pos = use->GetPointAtTime(t, Engine::EndOfPathInstruction::Stop);
  road.Dir = use->GetDirection(t, Engine::EndOfPathInstruction::Stop);
  if (dist >= length) road.IsEndPoint = true;
}

// --- Course changes ------------------------------------------------------------------------------

void Lanesmith::TriggerPathUpdate() const {
  for (const Lanesmith* l = this; l;) {
    if (const Engine::PathCreator* c = l->creator(); c && c->pathUpdated()) {
      c->pathUpdated()();
      return;
    }
    const Engine::Transform* parent = l->transform()->parent();
    l = parent ? parent->gameObject()->GetComponent<Lanesmith>() : nullptr;
  }
}

void Lanesmith::NotifyPathUpdater() const {
  const Engine::Transform* parent = transform()->parent();
  if (!parent) return;
  for (IPathUpdater* u : parent->gameObject()->GetComponentsInChildren<IPathUpdater>()) u->UpdatePath();
}

}  // namespace Frostline::App::Game::Actor

FL_TYPE(Frostline::App::Game::Actor::Lanesmith)
FL_TYPE(Frostline::App::Game::Actor::Lanesmith::BranchHolder)
FL_ENUM(Frostline::App::Game::Actor::Lanesmith::Pose, A, B, C)
