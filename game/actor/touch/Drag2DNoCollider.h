#pragma once
// A drag from any press, reported as the main camera's world point of the pointer.

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/IObservableDrag.h"

namespace Frostline::Touch {

class Drag2DNoCollider : public Engine::Behaviour,
                         public IObservableDragStart,
                         public IObservableDrag,
                         public IObservableDragEnd {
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
