#pragma once
// The primary pointer anywhere on the screen as drag-start, drag and drag-end streams. A press sends
// a start; every frame from the press until the release sends a drag; the release sends an end.

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/IObservableDrag.h"

namespace Frostline::Touch {

class DragScreen : public Engine::Behaviour,
                   public IObservableDragStart,
                   public IObservableDrag,
                   public IObservableDragEnd {
 public:
  Engine::Observable<Engine::Vector3> OnDragStart() override { return _StreamDragStart; }
  Engine::Observable<Engine::Vector3> OnDrag() override { return _StreamDrag; }
  Engine::Observable<Engine::Vector3> OnDragEnd() override { return _StreamDragEnd; }

  bool pressed() const { return pressed_; }

 protected:
  void Update() override;

 private:
  Engine::Subject<Engine::Vector3> _StreamDragStart;
  Engine::Subject<Engine::Vector3> _StreamDrag;
  Engine::Subject<Engine::Vector3> _StreamDragEnd;
  bool pressed_ = false;
};

}  // namespace Frostline::Touch
