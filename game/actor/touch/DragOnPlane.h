#pragma once
// DragPerspective: a drag from any press while a main camera exists, reported where the camera ray
// through the pointer meets a plane (points p with dot(_PlaneNormal, p) + _PlaneD = 0). Frames whose
// ray misses the plane send nothing; only a sent end finishes the drag.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "game/actor/DragStreams.h"

namespace Frostline::Touch {

class DragPerspective : public Engine::Behaviour, public DragStreams {
 public:
  FL_FIELDS(_PlaneNormal, _PlaneD)
  Engine::Vector3 _PlaneNormal{0.0f, 1.0f, 0.0f};
  float _PlaneD = 0.0f;

  // Where the main camera's ray through the pointer meets the plane, in front of the camera.
  bool PointOnPlane(Engine::Vector3& point) const;

 protected:
  void Update() override;
};

}  // namespace Frostline::Touch
