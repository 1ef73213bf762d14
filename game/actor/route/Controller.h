#pragma once
// The route network of a scene: waypoint nodes numbered in the order they register, undirected
// links between them, near-node queries and a shortest-route search. Distances are straight-line
// 3D distances between node positions.
//
// The search walks simple paths depth first, keeps at most 100 complete routes and drops a
// partial route once it is longer than the best one found; it is meant for networks searched
// once, at set-up.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "game/actor/route/NodeData.h"
#include "game/foundation/Singleton.h"

namespace Frostline::App::Route {

using NodePtr = std::shared_ptr<NodeData>;

class Controller : public Core::Singleton<Controller> {
 public:
  static constexpr std::string_view SingletonName = "RouteController";
  static constexpr size_t MaxRoutes = 100;

  // A route being searched: node numbers in travel order and the summed length of its legs.
  struct CheckNodeData {
    std::vector<int> CheckedNo;
    float Distance = 0.0f;
  };

  FL_FIELDS(_NodeNo, _GroupNo)
  int _NodeNo = 0;   // number of the next registered node
  int _GroupNo = 0;  // group of the nodes registered from now on
  std::vector<NodePtr> _Nodes;      // every node, in registration order (goals included)
  std::vector<NodePtr> _GoalNodes;  // the goals, in registration order
  NodePtr CurrentNode;              // a mover's slot; never read here

  void RegisteredNode(const NodePtr& node);
  // Registers the node, then makes it a goal of group -1.
  void RegisteredGoal(const NodePtr& node);
  void AddGroupNo() { ++_GroupNo; }
  void LinkNode(NodeData& node0, NodeData& node1);

  // Near-node queries: the nearest candidate, the first registered on a tie; none when no
  // candidate is left.
  // Among nodes ahead of `pos`: offset · dir >= 0.5 (dir unnormalised).
  NodePtr GetNearNode(const Engine::Vector3& pos, const Engine::Vector3& dir) const;
  NodePtr GetNearNode(const Engine::Vector3& pos, const NodeData* exclude) const;
  NodePtr GetNearNodeExcludeNode(const NodeData& node) const;
  NodePtr GetNearNodeExcludeGroup(const NodeData& node) const;
  NodePtr GetNodeFromNo(int no) const;
  NodePtr GetNearNode(const Engine::Vector3& pos) const;
  NodePtr GetNearGoal(const Engine::Vector3& pos) const;

  // The shortest route found from nextNode to goal, both included; empty when there is none.
  std::vector<NodePtr> GetRoute(const NodeData& nextNode, const NodeData& goal) const;
  // One step of the search: extends `check` by node `nodeNo`, stores it if it reaches the goal,
  // otherwise goes on to each linked node not yet on it.
  void SearchRoute(std::vector<CheckNodeData>& passed, CheckNodeData check, int nodeNo, const NodeData& goal) const;

 protected:
  void Awake() override { GuardDuplicate(); }
};

}  // namespace Frostline::App::Route
