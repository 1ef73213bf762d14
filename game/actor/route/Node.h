#pragma once
// A waypoint placed in a scene: registers itself with the route network when it is created, at the
// object's world position. Nodes are never unregistered.

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/actor/route/INode.h"

namespace Frostline::App::Route {

class Node : public Engine::Behaviour, public INode {
 public:
  std::shared_ptr<NodeData> _Node = std::make_shared<NodeData>();

  std::shared_ptr<NodeData> GetNode() override { return _Node; }

 protected:
  void Awake() override;
};

}  // namespace Frostline::App::Route
