#pragma once
// One waypoint of the route network. Shared between its Node component and the network, which
// numbers it at registration.

#include <vector>

#include "engine/math/Math.h"

namespace Frostline::App::Route {

struct NodeData {
  int No = 0;                  // unique, given at registration
  int GroupNo = 0;             // -1 for goal nodes
  bool IsGoal = false;
  Engine::Vector3 Pos{0.0f};   // world position
  std::vector<int> LinkedNo;   // linked node numbers, in linking order, no duplicates
};

}  // namespace Frostline::App::Route
