/*
 * Resolves the pointer through the main camera on every call and keeps no state of its own, so a
 * change of camera takes effect with the next call.
 */
#include "game/actor/touch/PointerPick.h"

#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace Frostline::Touch {

using Engine::Input;

Engine::Vector3 PointerWorld() {
  const Engine::Vector3 p = Input::mousePosition();
  const Engine::Camera* cam = Engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(p) : p;
}

bool HitOwn2D(const Engine::GameObject& self, Engine::Vector3& point) {
  const Engine::Camera* cam = Engine::Camera::main();
  if (!cam) return false;
  const Engine::Vector3 p = Input::mousePosition();
  const Engine::Ray ray = cam->ScreenPointToRay({p.x, p.y});
  const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast({ray.origin.x, ray.origin.y},
                                                              {ray.direction.x, ray.direction.y});
  // Another object's collider hit first hides this one; point stays unwritten on every false
  // return.
  if (!hit || hit.collider->gameObject() != &self) return false;
  point = {hit.point.x, hit.point.y, 0.0f};
  return true;
}

}  // namespace Frostline::Touch
