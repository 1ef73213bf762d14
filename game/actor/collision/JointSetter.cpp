/*
 * Finds a bone by its marker component instead of by its path in the skeleton.
 */
#include "game/actor/collision/JointSetter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace Frostline::App::Game::Collision {

Engine::Transform* JointSetter::GetJoint(const Engine::GameObject& go, JointName name) {
  // If two bones share a name, the earlier in search order wins; callers must expect null.
  for (JointSetter* j : go.GetComponentsInChildren<JointSetter>(true)) {
    if (j->_Joint == name) return j->transform();
  }
  return nullptr;
}

}  // namespace Frostline::App::Game::Collision

FL_TYPE(Frostline::App::Game::Collision::JointSetter)
FL_ENUM(Frostline::App::Game::Collision::JointSetter::JointName, CenterOfGravity)
