/*
 * Finds the other side's object and transform through its collider, or null without one.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace Engine {

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace Engine
