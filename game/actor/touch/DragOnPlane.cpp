/*
 * Sends drag events at the point where the camera ray through the pointer crosses a plane. Update
 * asks PointOnPlane afresh for each event, and a false answer holds back both the event and the
 * change to pressed_ that goes with it.
 */
#include "game/actor/touch/DragOnPlane.h"

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"

FL_TYPE(Frostline::Touch::DragPerspective)

namespace Frostline::Touch {

using Engine::Input;

bool DragPerspective::PointOnPlane(Engine::Vector3& point) const {
  const Engine::Camera* cam = Engine::Camera::main();
  if (!cam) return false;
  const Engine::Vector3 p = Input::mousePosition();
  const Engine::Ray ray = cam->ScreenPointToRay({p.x, p.y});
  // Normal and offset are divided by the same length, which leaves the plane in place: (0, 2, 0)
  // with -4 becomes (0, 1, 0) with -2, still y = 2.
  const float len = std::sqrt(_PlaneNormal.x * _PlaneNormal.x + _PlaneNormal.y * _PlaneNormal.y +
                              _PlaneNormal.z * _PlaneNormal.z);
  if (len < 1e-6f) return false;
  const Engine::Vector3 n = _PlaneNormal / len;
  const float d = _PlaneD / len;
  const float along = n.x * ray.direction.x + n.y * ray.direction.y + n.z * ray.direction.z;
  if (std::abs(along) < 1e-6f) return false;  // parallel to the plane
  // Distance along the ray: from height 10 with direction y -0.5 and the plane y = 0, it is -10 /
  // -0.5 = 20.
  const float enter = -(n.x * ray.origin.x + n.y * ray.origin.y + n.z * ray.origin.z + d) / along;
  if (enter < 0.0f) return false;  // behind the camera
  point = ray.GetPoint(enter);
  return true;
}

void DragPerspective::Update() {
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  Engine::Vector3 at;
  if (pressed_ && !down && !up && Input::GetMouseButton(0) && PointOnPlane(at)) _StreamDrag.OnNext(at);
  if (down && PointOnPlane(at)) {
    pressed_ = true;
    _StreamDragStart.OnNext(at);
  }
  if (up && pressed_ && PointOnPlane(at)) {
    _StreamDragEnd.OnNext(at);
    pressed_ = false;
  }
}

}  // namespace Frostline::Touch
