#include "game/actor/route/Controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/TypeRegistry.h"

FL_TYPE(Frostline::App::Route::Controller)

namespace Frostline::App::Route {

namespace {

float SqrDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
  const Engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The nearest of `nodes` to `pos` that `keep` accepts; strict comparison keeps the first on a tie,
// as a stable sort by distance would.
template <class Keep>
NodePtr Nearest(const std::vector<NodePtr>& nodes, const Engine::Vector3& pos, Keep keep) {
  NodePtr best;
  float bestDistance = 0.0f;
  for (const NodePtr& n : nodes) {
    if (!keep(*n)) continue;
    const float d = SqrDistance(n->Pos, pos);
    if (!best || d < bestDistance) {
      best = n;
      bestDistance = d;
    }
  }
  return best;
}

void AddLink(std::vector<int>& list, int no) {
  if (std::find(list.begin(), list.end(), no) == list.end()) list.push_back(no);
}

}  // namespace

void Controller::RegisteredNode(const NodePtr& node) {
  node->No = _NodeNo++;
  node->GroupNo = _GroupNo;
  _Nodes.push_back(node);
}

void Controller::RegisteredGoal(const NodePtr& node) {
  RegisteredNode(node);
  _GoalNodes.push_back(node);
  node->GroupNo = -1;
  node->IsGoal = true;
}

void Controller::LinkNode(NodeData& node0, NodeData& node1) {
  AddLink(node0.LinkedNo, node1.No);
  AddLink(node1.LinkedNo, node0.No);
}

NodePtr Controller::GetNearNode(const Engine::Vector3& pos, const Engine::Vector3& dir) const {
  return Nearest(_Nodes, pos, [&](const NodeData& n) {
    const Engine::Vector3 offset = n.Pos - pos;
    return offset.x * dir.x + offset.y * dir.y + offset.z * dir.z >= 0.5f;
  });
}

NodePtr Controller::GetNearNode(const Engine::Vector3& pos, const NodeData* exclude) const {
  return Nearest(_Nodes, pos, [&](const NodeData& n) { return &n != exclude; });
}

NodePtr Controller::GetNearNodeExcludeNode(const NodeData& node) const { return GetNearNode(node.Pos, &node); }

NodePtr Controller::GetNearNodeExcludeGroup(const NodeData& node) const {
  return Nearest(_Nodes, node.Pos, [&](const NodeData& n) { return n.GroupNo != node.GroupNo; });
}

NodePtr Controller::GetNodeFromNo(int no) const {
  for (const NodePtr& n : _Nodes) {
    if (n->No == no) return n;
  }
  return nullptr;
}

NodePtr Controller::GetNearNode(const Engine::Vector3& pos) const {
  return Nearest(_Nodes, pos, [](const NodeData&) { return true; });
}

NodePtr Controller::GetNearGoal(const Engine::Vector3& pos) const {
  return Nearest(_GoalNodes, pos, [](const NodeData&) { return true; });
}

std::vector<NodePtr> Controller::GetRoute(const NodeData& nextNode, const NodeData& goal) const {
  std::vector<NodePtr> out;
  if (&nextNode == &goal) {
    if (NodePtr self = GetNodeFromNo(nextNode.No)) out.push_back(self);
    return out;
  }
  std::vector<CheckNodeData> passed;
  for (int n : nextNode.LinkedNo) {
    CheckNodeData record;
    record.CheckedNo.push_back(nextNode.No);
    if (n != nextNode.No) SearchRoute(passed, std::move(record), n, goal);
  }
  if (passed.empty()) return out;
  // The first stored among the shortest wins, as with a stable sort.
  const auto best = std::min_element(passed.begin(), passed.end(), [](const CheckNodeData& a, const CheckNodeData& b) {
    return a.Distance < b.Distance;
  });
  for (int no : best->CheckedNo) {
    if (NodePtr n = GetNodeFromNo(no)) out.push_back(n);
  }
  return out;
}

void Controller::SearchRoute(std::vector<CheckNodeData>& passed, CheckNodeData check, int nodeNo,
                             const NodeData& goal) const {
  if (passed.size() >= MaxRoutes) return;
  const NodePtr node = GetNodeFromNo(nodeNo);
  const NodePtr last = check.CheckedNo.empty() ? nullptr : GetNodeFromNo(check.CheckedNo.back());
  if (!node || !last) return;  // a link to a number nobody holds leads nowhere
  check.Distance += std::sqrt(SqrDistance(last->Pos, node->Pos));
  check.CheckedNo.push_back(nodeNo);
  // A route longer than the shortest stored one is never stored, and legs only add length: a
  // partial route past that length is dropped here, which leaves the stored routes as they would
  // be and keeps the search from walking every simple path of a larger network.
  if (!passed.empty()) {
    const auto shortest = std::min_element(passed.begin(), passed.end(), [](const auto& a, const auto& b) {
      return a.Distance < b.Distance;
    });
    if (shortest->Distance < check.Distance) return;
  }

  if (node.get() == &goal) {
    if (passed.empty() && check.Distance > std::numeric_limits<float>::max()) return;
    for (const CheckNodeData& p : passed) {
      if (p.CheckedNo == check.CheckedNo) return;
    }
    passed.push_back(std::move(check));
    return;
  }
  for (int m : node->LinkedNo) {
    if (std::find(check.CheckedNo.begin(), check.CheckedNo.end(), m) != check.CheckedNo.end()) continue;
    SearchRoute(passed, check, m, goal);
  }
}

}  // namespace Frostline::App::Route
