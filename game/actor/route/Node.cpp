/*
 * Copies the object's position into its node, then registers the node if a network exists.
 */
#include "game/actor/route/Node.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/route/Controller.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Route::Node)

namespace Frostline::App::Route {

void Node::Awake() {
  // Copied once, so moving the object later leaves the waypoint where it was.
  _Node->Pos = transform()->position();
  if (Controller* route = Instance::route()) route->RegisteredNode(_Node);
}

}  // namespace Frostline::App::Route
