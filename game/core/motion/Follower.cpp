/*
 * Start resolves the target and records the follower's own position, the target point and the
 * offset between them. Track then runs once a frame, from Update or LateUpdate depending on the
 * mode, and passes each new target point through Place. If Start finds no target or no point,
 * ready_ stays false and the object never moves.
 */
#include "game/core/motion/Follower.h"

#include <algorithm>

#include "engine/assets/EnumRegistry.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"

namespace Frostline::Utility {

void Follower::Start() {
  default_ = transform()->position();
  Engine::GameObject* target = nullptr;
  switch (_Mode) {
    case Mode::Player:
    case Mode::PlayerCenterOfMass:
      target = Def::Player();
      break;
    case Mode::Custom:
      target = _Target.Get();
      break;
    case Mode::Tag:
      target = Engine::GameObject::FindWithTag(_Tag);
      break;
    default:
      break;
  }
  if (!target) return;
  target_ = target->transform();
  if (_Mode == Mode::PlayerCenterOfMass) body_ = target->GetComponent<Engine::Rigidbody>();
  Engine::Vector3 point;
  if (!TargetPoint(point)) return;
  // Starting at 2 with the target at 5 gives -3, so Follow::Offset puts the object at 7 when the
  // target reaches 10.
  offset_ = default_ - point;
  last_ = point;
  ready_ = true;
}

bool Follower::TargetPoint(Engine::Vector3& out) const {
  if (_Mode == Mode::PlayerCenterOfMass) {
    const Engine::Rigidbody* body = body_.Get();
    if (!body) return false;
    out = body->worldCenterOfMass();
    return true;
  }
  const Engine::Transform* t = target_.Get();
  if (!t) return false;
  out = t->position();
  return true;
}

// The centre of mass is read after the frame's updates have moved the body.
void Follower::Update() {
  if (_Mode != Mode::PlayerCenterOfMass) Track();
}
void Follower::LateUpdate() {
  if (_Mode == Mode::PlayerCenterOfMass) Track();
}

void Follower::Track() {
  if (!ready_) return;
  const App::Manager::GameController* game = Instance::game();
  // Returns before last_ is updated, so a target that moved outside play is caught up with once
  // play resumes.
  if (!game || !game->IsStatus(App::GameStatus::Play)) return;
  Engine::Vector3 point;
  // last_ starts as the initial point, so the object stays where it was placed until the target
  // first moves.
  if (!TargetPoint(point) || point == last_) return;
  last_ = point;
  transform()->SetPosition(Place(transform()->position(), point));
}

Engine::Vector3 Follower::Place(Engine::Vector3 p, const Engine::Vector3& target) const {
  // Follow picks the axis value first, then Limit adjusts it. With Follow::None the value entering
  // the limit is the current position.
  for (int i = 0; i < 3; ++i) {
    const AxisData& a = _Axis[static_cast<size_t>(i)];
    switch (a.Follow) {
      case Follow::Free: p[i] = target[i]; break;
      // Never below the starting value; Minus is the mirror case, never above it.
      case Follow::Plus: p[i] = std::max(default_[i], target[i]); break;
      case Follow::Minus: p[i] = std::min(default_[i], target[i]); break;
      case Follow::Offset: p[i] = target[i] + offset_[i]; break;
      default: break;
    }
    float cap = a.LimitAmount;
    switch (a.Limit) {
      case Limit::Target:
        if (const Engine::Transform* lt = a.LimitTarget.Get()) {
          cap = lt->position()[i];
          // The cap's sign picks the side it bounds: with 10, a value of 12 becomes 10; with -10,
          // -12 becomes -10. Without a limit target the axis is left uncapped.
          p[i] = cap >= 0.0f ? std::min(cap, p[i]) : std::max(cap, p[i]);
        }
        break;
      case Limit::Value:
        p[i] = cap >= 0.0f ? std::min(cap, p[i]) : std::max(cap, p[i]);
        break;
      case Limit::Over:
        // A dead zone: with a cap of 5, a value of 8 gives 3, while 4 gives the starting position.
        p[i] = p[i] >= cap ? p[i] - cap : default_[i];
        break;
      default:
        break;
    }
  }
  return p;
}

}  // namespace Frostline::Utility

FL_ENUM(Frostline::Utility::Follower::Mode, Player, Custom, Tag, PlayerCenterOfMass)
FL_ENUM(Frostline::Utility::Follower::Follow, None, Free, Plus, Minus, Offset)
FL_ENUM(Frostline::Utility::Follower::Limit, None, Value, Target, Over)
FL_TYPE(Frostline::Utility::Follower)
