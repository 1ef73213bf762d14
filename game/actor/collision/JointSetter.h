#pragma once
// Marks a bone of a model as a named joint, so effects and items can find it in any costume.

#include <cstdint>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Collision {

class JointSetter : public Engine::Behaviour {
 public:
  FL_FIELDS(_Joint)
  enum class JointName : int32_t { CenterOfGravity = 0 };

  JointName _Joint = JointName::CenterOfGravity;

  // The first marked joint of that name among the object's descendants, inactive ones included.
  static Engine::Transform* GetJoint(const Engine::GameObject& go, JointName name);
  static Engine::Transform* GetJoint(const Engine::GameObject& go, const JointSetter& like) {
    return GetJoint(go, like._Joint);
  }
};

}  // namespace Frostline::App::Game::Collision
