#pragma once
// The three streams every drag component offers (start, drag, end) and whether its drag is under
// way; each component decides when and where a press, a move and a release count.

#include "engine/rx/Subject.h"
#include "game/actor/IObservableDrag.h"

namespace Frostline::Touch {

class DragStreams : public IObservableDragStart, public IObservableDrag, public IObservableDragEnd {
 public:
  Engine::Observable<Engine::Vector3> OnDragStart() override { return _StreamDragStart; }
  Engine::Observable<Engine::Vector3> OnDrag() override { return _StreamDrag; }
  Engine::Observable<Engine::Vector3> OnDragEnd() override { return _StreamDragEnd; }

  bool pressed() const { return pressed_; }

 protected:
  Engine::Subject<Engine::Vector3> _StreamDragStart;
  Engine::Subject<Engine::Vector3> _StreamDrag;
  Engine::Subject<Engine::Vector3> _StreamDragEnd;
  bool pressed_ = false;
};

}  // namespace Frostline::Touch
