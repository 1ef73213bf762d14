/*
 * Static helpers that keep no state of their own: the cached lane, the landing and the list of
 * bodies belong to the caller and are passed in. Query brings a cursor to a distance on the
 * course, and StandAgainst and LaunchJump read such a cursor.
 */
#include "game/level/gimmick/ObstacleUtil.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actor/collision/Attribute.h"
#include "game/actor/Action.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/TimeController.h"
#include "game/core/res/Holder.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/IVisibler.h"

namespace Frostline::App::Game::Gimmick {

Actor::Lanesmith* ObstacleUtil::ResolveCourse(Engine::Ref<Actor::Lanesmith>& lane, Engine::Transform& self) {
  // The search is repeated on each call until it finds a course, so the result can be null and
  // callers have to check it.
  if (!lane) {
    if (Engine::Transform* parent = self.parent())
      lane.Reset(parent->gameObject()->GetComponentInChildren<Actor::Lanesmith>(true));
  }
  return lane.Get();
}

void ObstacleUtil::Query(Actor::Lanesmith& lane, Actor::Lanesmith::RoadData& road, float dist, bool branch) {
  road.SetDist(dist);
  road.IsBranch = branch;
  // The order matters: the branches are set up from the lane before the cursor takes them, and the
  // point is read last, when distance, branch flag and branches are all in place.
  for (auto& b : lane.Branches()) b.Setup(lane);
  road.Setup(lane.Branches());
  lane.GetPointDirection(road);
}

Engine::Quaternion ObstacleUtil::Facing(const Engine::Vector3& dir) {
  // The dot product is a squared length, so directions shorter than about 1e-6 count as zero; they
  // give no usable heading to look along.
  return glm::dot(dir, dir) > 1e-12f ? Engine::Quat::LookRotation(dir, Engine::Vec3::up)
                                     : Engine::Quat::identity;
}

void ObstacleUtil::StandAgainst(Engine::Transform* t, const Actor::Lanesmith::RoadData& road) {
  if (t) t->SetPositionAndRotation(road.Pos, Facing(-road.Dir));
}

// `active` is captured by reference and read at each visibility report, so it must be a variable
// that lives as long as `owner`, such as one of its fields. Changing it alone shows or hides
// nothing until the next report.
void ObstacleUtil::ShowChildrenWhileVisible(Engine::Component& owner, float backOffset, const bool& active) {
  IVisibler* vis = owner.GetComponent<IVisibler>();
  if (!vis) return;
  vis->SetBackDistanceOffset(backOffset);
  Engine::Transform* t = owner.transform();
  vis->OnVisibleObservable()
      .Subscribe([t, &active](bool v) {
        for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(v && active);
      })
      .AddTo(owner);
}

void ObstacleUtil::LaunchJump(Actor::Provider& hub, Actor::DataActor& data, const Actor::Lanesmith::RoadData& jumper,
                              const Engine::AnimationCurve& curve, float speed, float timeScale,
                              Engine::Component& owner, JumpLanding& landing) {
  // The jump's data is written before the action changes, so that whoever reacts to SlopeJump
  // finds it ready. Arm comes last for a like reason: it restores the time at once if the current
  // action is still Move.
  data.SlopePos = jumper.Dist();
  data.JumpCurve = curve;
  data.Speed = speed;
  hub.SetAction(Actor::Action::SlopeJump);
  if (Manager::TimeController* time = Instance::time()) time->Change(timeScale, Manager::TimePriority::Default);
  landing.Arm(hub, owner);
}

int ObstacleUtil::ZoneAttr(const Collision::HitParam& hit) {
  const Engine::Collider* zone = hit.Collider.Get();
  return zone ? Collision::Attribute::MaskOf(*zone->gameObject()) : 0;
}

void ObstacleUtil::ColorPose(const std::vector<Engine::Ref<Engine::MeshRenderer>>& renderers, Pose pose,
                             Engine::Object* owner) {
  const int set = Instance::game() ? Instance::game()->PoseSet : 0;
  const auto mats = Res::MaterialArrayHolder::Get(Define::Path::ArrowMat(set), owner);
  const int i = static_cast<int>(pose);
  // A pose outside the array, or one with an empty slot, leaves the renderers with the materials
  // they have.
  if (i < 0 || static_cast<size_t>(i) >= mats.size() || !mats[static_cast<size_t>(i)]) return;
  for (const auto& r : renderers) {
    if (Engine::MeshRenderer* mr = r.Get()) mr->SetSharedMaterial(mats[static_cast<size_t>(i)]);
  }
}

void ObstacleUtil::Burst(Engine::Transform& root, float strength, const Engine::Vector3& centre, float radius,
                         std::vector<Engine::Rigidbody*>& bodies) {
  bodies.clear();
  root.gameObject()->CollectInChildren<Engine::Rigidbody>(bodies, true);
  for (Engine::Rigidbody* body : bodies) {
    // A kinematic body does not respond to forces, so it is released before the impulse is
    // applied.
    body->SetIsKinematic(false);
    body->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
    body->AddExplosionForce(strength, centre, radius, 0.0f, Engine::ForceMode::Impulse);
    const auto& parts = body->gameObject()->components();
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i]->IsDestroying()) continue;
      if (auto* c = Engine::ComponentCast<Engine::Collider>(parts[i].get())) c->SetEnabled(true);
    }
  }
  // Clearing keeps the vector's capacity for the next burst and leaves no raw pointers to bodies
  // that may be destroyed meanwhile.
  bodies.clear();
}

}  // namespace Frostline::App::Game::Gimmick
