#pragma once
// What the pose-jump obstacles and hazards share: standing on their course, showing their parts while
// in view, reading the zone a hit touched, the jump off their ramp, colouring parts in a pose's arrow
// colour and bursting a model into pieces.

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/collision/HitParam.h"
#include "game/foundation/Enums.h"
#include "game/level/gimmick/JumpLanding.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Frostline::App::Game::Actor {
class DataActor;
class Provider;
}  // namespace Frostline::App::Game::Actor

namespace Frostline::App::Game::Gimmick {

class ObstacleUtil {
 public:
  // The course the object stands on: `lane` when set, else the first one under its parent.
  static Actor::Lanesmith* ResolveCourse(Engine::Ref<Actor::Lanesmith>& lane, Engine::Transform& self);
  // Moves a cursor to `dist` (on the branch ahead when `branch`) and reads its point.
  static void Query(Actor::Lanesmith& lane, Actor::Lanesmith::RoadData& road, float dist, bool branch);
  // A rotation facing along `dir` (identity for a zero direction).
  static Engine::Quaternion Facing(const Engine::Vector3& dir);
  // Puts `t` at the cursor's point, facing against the course (towards the skater).
  static void StandAgainst(Engine::Transform* t, const Actor::Lanesmith::RoadData& road);
  // Shows the children of `owner` while it is in view and `active` holds, as the owner's visibility
  // (when it has one) reports; `backOffset` keeps it in view that far behind its start.
  static void ShowChildrenWhileVisible(Engine::Component& owner, float backOffset, const bool& active);
  // Launches the skater off a ramp at `jumper` with `curve` and `speed`, runs time at `timeScale` while
  // she is in the air and gives the default time back when she lands (the subscription lives as long
  // as `owner`, through `landing`).
  static void LaunchJump(Actor::Provider& hub, Actor::DataActor& data, const Actor::Lanesmith::RoadData& jumper,
                         const Engine::AnimationCurve& curve, float speed, float timeScale, Engine::Component& owner,
                         JumpLanding& landing);
  // The attribute mask of the zone a hit touched (0 without one).
  static int ZoneAttr(const Collision::HitParam& hit);
  // Gives every renderer the arrow material of `pose` in the current pose set.
  static void ColorPose(const std::vector<Engine::Ref<Engine::MeshRenderer>>& renderers, Pose pose,
                        Engine::Object* owner);
  // Frees every rigid body under `root` and throws it from `centre`. The bodies are gathered in
  // `bodies`, whose room a caller keeps so a burst allocates nothing.
  static void Burst(Engine::Transform& root, float strength, const Engine::Vector3& centre, float radius,
                    std::vector<Engine::Rigidbody*>& bodies);
};

}  // namespace Frostline::App::Game::Gimmick
