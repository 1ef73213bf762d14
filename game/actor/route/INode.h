#pragma once
// Something that carries a waypoint of the route network.

#include <memory>

#include "game/actor/route/NodeData.h"

namespace Frostline::App::Route {

class INode {
 public:
  virtual ~INode() = default;
  virtual std::shared_ptr<NodeData> GetNode() = 0;
};

}  // namespace Frostline::App::Route
