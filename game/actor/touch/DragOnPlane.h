#pragma once
// DragPerspective: a drag from any press while a main camera exists, reported where the camera ray
// through the pointer meets a plane (points p with dot(_PlaneNormal, p) + _PlaneD = 0). Frames whose
// ray misses the plane send nothing; only a sent end finishes the drag.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/IObservableDrag.h"

namespace Frostline::Touch {

class DragPerspective : public Engine::Behaviour,
                        public IObservableDragStart,
                        public IObservableDrag,
                        public IObservableDragEnd {
 public:
  FL_FIELDS(_PlaneNormal, _PlaneD)
  Engine::Vector3 _PlaneNormal{0.0f, 1.0f, 0.0f};
  float _PlaneD = 0.0f;

  Engine::Observable<Engine::Vector3> OnDragStart() override { return _StreamDragStart; }
  Engine::Observable<Engine::Vector3> OnDrag() override { return _StreamDrag; }
  Engine::Observable<Engine::Vector3> OnDragEnd() override { return _StreamDragEnd; }

  // Where the main camera's ray through the pointer meets the plane, in front of the camera.
  bool PointOnPlane(Engine::Vector3& point) const;

 protected:
  void Update() override;

 private:
  Engine::Subject<Engine::Vector3> _StreamDragStart;
  Engine::Subject<Engine::Vector3> _StreamDrag;
  Engine::Subject<Engine::Vector3> _StreamDragEnd;
  bool pressed_ = false;
};

}  // namespace Frostline::Touch
