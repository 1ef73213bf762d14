/*
 * Start builds the network through the shared route controller, asks it for the route and draws
 * both. It leaves the full route in route_ and a copy in left_, which Update uses up from the
 * front as the mover reaches each node. When left_ is empty, Update counts a rest, puts the mover
 * back at its saved start and refills left_ from route_. OnGUI only reads the resulting counts.
 */
#include "game/samples/RouteWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "engine/render/LineRenderer.h"
#include "game/actor/route/Controller.h"
#include "game/actor/route/Node.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::Sample::RouteWalk)

namespace Frostline::Sample {

using App::Route::NodeData;
using App::Route::NodePtr;
using Engine::Vector3;

void RouteWalk::Line(const std::vector<Vector3>& points, float width, Engine::Color colour) {
  Engine::GameObject* go = Engine::GameObject::Create("Line");
  go->transform()->SetParent(transform(), false);
  auto* lr = go->AddComponent<Engine::LineRenderer>();
  lr->SetPositions(points);
  lr->startWidth = lr->endWidth = width;
  lr->startColor = lr->endColor = colour;
}

// Looks for the animator on each call, below the mover as well as on it, and does nothing if
// either is missing.
void RouteWalk::SetWalking(bool walking) {
  Engine::Transform* mover = _Mover.Get();
  if (!mover) return;
  if (auto* anim = mover->gameObject()->GetComponentInChildren<Engine::Animator>()) {
    anim->SetFloat("Speed", walking ? 1.0f : 0.0f);
  }
}

void RouteWalk::Start() {
  App::Route::Controller* net = Instance::route();
  // Leaving here keeps route_ empty, which makes Update do nothing.
  if (!net || !_NodeTemplate) return;
  // The nodes register themselves as their objects are made.
  const size_t first = net->_Nodes.size();
  // Nodes the controller already held lie before this index, so the chain below is built only from
  // those made here.
  for (int i = 0; i < _NodeNum; ++i) {
    const Vector3 p(Engine::Random::Range(_BoxMin.x, _BoxMax.x), Engine::Random::Range(_BoxMin.y, _BoxMax.y),
                    Engine::Random::Range(_BoxMin.z, _BoxMax.z));
    Engine::Instantiate(*_NodeTemplate, p, Engine::Quat::identity);
  }
  // A copy of the pointers, so sorting by z leaves the controller's own list in its order.
  std::vector<NodePtr> nodes(net->_Nodes.begin() + static_cast<std::ptrdiff_t>(first), net->_Nodes.end());
  std::stable_sort(nodes.begin(), nodes.end(), [](const NodePtr& a, const NodePtr& b) { return a->Pos.z < b->Pos.z; });
  // Writing i + 1 < size also covers an empty list, where size() - 1 would wrap round. Ten nodes
  // get nine links.
  for (size_t i = 0; i + 1 < nodes.size(); ++i) net->LinkNode(*nodes[i], *nodes[i + 1]);
  for (const NodePtr& n : nodes) {
    // The nearest node is looked up in the whole controller, so it can also be one that was there
    // before.
    if (NodePtr near = net->GetNearNodeExcludeNode(*n)) net->LinkNode(*n, *near);
  }
  auto goal = std::make_shared<NodeData>();
  goal->Pos = _Goal.Get() ? _Goal->position() : _BoxMax;
  net->RegisteredGoal(goal);
  // After the sort the last node has the greatest z, so the goal hangs on the far end of the
  // chain.
  if (!nodes.empty()) net->LinkNode(*nodes.back(), *goal);

  // Every link once, thin; then the route, bold, a little above them.
  for (const NodePtr& n : net->_Nodes) {
    for (int no : n->LinkedNo) {
      // A link listed at both ends is drawn and counted from the lower number only: 3 to 7 is
      // drawn at node 3 and skipped at node 7.
      if (no < n->No) continue;
      if (NodePtr m = net->GetNodeFromNo(no)) {
        Line({n->Pos + Vector3(0, 0.05f, 0), m->Pos + Vector3(0, 0.05f, 0)}, 0.08f, Engine::Color(0.35f, 0.5f, 0.75f, 0.9f));
        ++links_;
      }
    }
  }
  Engine::Transform* mover = _Mover.Get();
  if (!mover) return;
  // Kept before the walk begins, since Update returns the mover to this position and rotation for
  // each new lap.
  start_ = mover->position();
  startRotation_ = mover->rotation();
  if (NodePtr from = net->GetNearNode(start_)) {
    net->CurrentNode = from;
    route_ = net->GetRoute(*from, *goal);
  }
  std::vector<Vector3> path;
  for (size_t i = 0; i < route_.size(); ++i) {
    path.push_back(route_[i]->Pos + Vector3(0, 0.1f, 0));
    if (i > 0) {
      const Vector3 d = route_[i]->Pos - route_[i - 1]->Pos;
      // Adds up straight distances between neighbouring nodes, height included, although the mover
      // itself walks on x and z.
      length_ += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
  }
  if (path.size() >= 2) Line(path, 0.22f, Engine::Color(1.0f, 0.55f, 0.15f, 1.0f));
  char buf[128];
  // The extra one counts the goal, so the default of 10 reports 11 nodes.
  std::snprintf(buf, sizeof buf, "route: %d nodes, %d links, %zu nodes on the route, %.1f m", _NodeNum + 1, links_,
                route_.size(), length_);
  Engine::Log::Info(buf);
  // Update erases from this copy, while route_ stays whole for the next lap and for the display.
  left_ = route_;
  SetWalking(!left_.empty());
}

void RouteWalk::Update() {
  Engine::Transform* mover = _Mover.Get();
  if (!mover) return;
  const float dt = Engine::Time::deltaTime();
  if (left_.empty()) {
    // Both lists empty means there was no route at all; only left_ empty means the goal has been
    // reached.
    if (route_.empty()) return;
    // At the goal: a rest, then back to the start for another walk.
    rest_ += dt;
    if (rest_ < 1.5f) return;
    rest_ = 0.0f;
    ++laps_;
    mover->SetPosition(start_);
    mover->SetRotation(startRotation_);
    left_ = route_;
    SetWalking(true);
    return;
  }
  const Vector3 here = mover->position();
  const Vector3 target = left_.front()->Pos;
  // The height difference is left out, so the mover keeps its own y whatever the node's height.
  Vector3 to(target.x - here.x, 0.0f, target.z - here.z);
  const float dist = std::hypot(to.x, to.z);
  const float step = _MoveSpeed * dt;
  // At 6 units per second and 60 frames per second a step is 0.1. What is left of the step is
  // dropped, so at most one node is passed per frame. With a speed of zero or more this branch
  // also catches a distance of zero, before the division below.
  if (dist <= step) {
    // It would overshoot: onto the node, and on to the next.
    mover->SetPosition({target.x, here.y, target.z});
    left_.erase(left_.begin());
    if (left_.empty()) SetWalking(false);
    return;
  }
  to /= dist;
  const Vector3 f = mover->forward();
  // Heading is measured from the z axis towards x, which is why x comes first here and the sine
  // goes to x below.
  const float heading = std::atan2(f.x, f.z);
  // The remainder picks the shorter way round: from heading 3.0 to -3.0 the plain difference is
  // -6.0, but this gives about 0.28.
  float delta = std::remainder(std::atan2(to.x, to.z) - heading, 2.0f * static_cast<float>(M_PI));
  // Limits the turn for this frame: 5 radians per second at 60 frames per second allows about
  // 0.083.
  delta = std::clamp(delta, -_RotSpeed * dt, _RotSpeed * dt);
  const float h = heading + delta;
  const Vector3 forward(std::sin(h), 0.0f, std::cos(h));
  mover->SetRotation(Engine::Quat::LookRotation(forward));
  // Moves along the new facing and not straight at the node, so the walk curves while the mover is
  // still turning.
  mover->SetPosition(here + forward * step);
}

void RouteWalk::OnGUI() {
  Engine::Draw2D& d = Engine::Draw2D::Get();
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  const float k = h / 1136.0f;
  d.FillRect({0, h - 150 * k, w, 150 * k}, Engine::Color(0.05f, 0.08f, 0.16f, 0.75f));
  d.Label("Route network", {24 * k, h - 60 * k, w - 48 * k, 50 * k}, static_cast<int>(34 * k),
          Engine::Color(1.0f, 0.86f, 0.35f, 1.0f), Engine::TextAnchor::MiddleLeft);
  char buf[160];
  std::snprintf(buf, sizeof buf, "%d nodes, %d links; shortest route: %zu nodes, %.1f m", _NodeNum + 1, links_,
                route_.size(), length_);
  d.Label(buf, {24 * k, h - 100 * k, w - 48 * k, 30 * k}, static_cast<int>(22 * k), Engine::Color::White(),
          Engine::TextAnchor::MiddleLeft);
  // Finished laps are counted from zero, so the lap under way is one more.
  std::snprintf(buf, sizeof buf, "walking: %zu nodes to go, lap %d", left_.size(), laps_ + 1);
  d.Label(buf, {24 * k, h - 132 * k, w - 48 * k, 30 * k}, static_cast<int>(22 * k),
          Engine::Color(0.75f, 0.85f, 1.0f, 1.0f), Engine::TextAnchor::MiddleLeft);
}

}  // namespace Frostline::Sample
