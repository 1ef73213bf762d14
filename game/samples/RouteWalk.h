#pragma once
// The route-network demonstration: lays a random network of waypoint nodes inside a box (chained
// in order of z, each also linked to its nearest other node, a goal after the last), searches the
// route from the node nearest the mover to the goal and walks the mover along it on the ground
// plane, turning towards each next node. The links and the route are drawn as lines; at the goal
// the mover waits, returns to its start and walks the route again.

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/actor/route/NodeData.h"

namespace Frostline::Sample {

class RouteWalk : public Engine::Behaviour {
 public:
  FL_FIELDS(_NodeNum, _NodeTemplate, _BoxMin, _BoxMax, _Goal, _Mover, _MoveSpeed, _RotSpeed)
  int _NodeNum = 10;
  std::shared_ptr<Engine::Prefab> _NodeTemplate;
  Engine::Vector3 _BoxMin{-8.0f, 0.0f, 0.0f};
  Engine::Vector3 _BoxMax{8.0f, 0.0f, 30.0f};
  Engine::Ref<Engine::Transform> _Goal;   // where the goal node stands
  Engine::Ref<Engine::Transform> _Mover;  // the walker (its animator's "Speed" shows the walk)
  float _MoveSpeed = 6.0f;                // units per second
  float _RotSpeed = 5.0f;                 // radians per second

  const std::vector<std::shared_ptr<App::Route::NodeData>>& route() const { return route_; }
  const std::vector<std::shared_ptr<App::Route::NodeData>>& remaining() const { return left_; }

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void Line(const std::vector<Engine::Vector3>& points, float width, Engine::Color colour);
  void SetWalking(bool walking);

  std::vector<std::shared_ptr<App::Route::NodeData>> route_;
  std::vector<std::shared_ptr<App::Route::NodeData>> left_;
  Engine::Vector3 start_{0.0f};
  Engine::Quaternion startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float length_ = 0.0f;
  float rest_ = 0.0f;  // seconds to wait at the goal
  int links_ = 0;
  int laps_ = 0;
};

}  // namespace Frostline::Sample
