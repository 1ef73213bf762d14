#pragma once
// A drag that must start on this object's own 2D collider, reported in 2D world space (x, y, 0):
// the hit point at the press, the pointer's world point while held and at the release. A press
// beside the object starts nothing, and its release ends nothing.

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/IObservableDrag.h"

namespace Frostline::Touch {

class Drag2D : public Engine::Behaviour, public IObservableDragStart, public IObservableDrag, public IObservableDragEnd {
 public:
  Engine::Observable<Engine::Vector3> OnDragStart() override { return _StreamDragStart; }
  Engine::Observable<Engine::Vector3> OnDrag() override { return _StreamDrag; }
  Engine::Observable<Engine::Vector3> OnDragEnd() override { return _StreamDragEnd; }

 protected:
  void Update() override;

 private:
  Engine::Subject<Engine::Vector3> _StreamDragStart;
  Engine::Subject<Engine::Vector3> _StreamDrag;
  Engine::Subject<Engine::Vector3> _StreamDragEnd;
  bool pressed_ = false;
};

}  // namespace Frostline::Touch
