#pragma once
// Double clicks anywhere: the second press of a quick pair sends a double-click-down, the second
// release of a quick pair a double-click-up, each with the pointer's screen position. A quick pair
// must follow a pause longer than IntervalSec, so a third quick press does not count again.

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/touch/IObservableDoubleClick.h"
#include "game/actor/touch/PointerPick.h"

namespace Frostline::Touch {

class DoubleClick : public Engine::Behaviour, public IObservableDoubleClickDown, public IObservableDoubleClickUp {
 public:
  static constexpr double IntervalSec = 0.3;

  Engine::Observable<Engine::Vector3> OnDoubleClickDown() override { return _StreamDown; }
  Engine::Observable<Engine::Vector3> OnDoubleClickUp() override { return _StreamUp; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Subject<Engine::Vector3> _StreamDown;
  Engine::Subject<Engine::Vector3> _StreamUp;
  QuickPair presses_{IntervalSec};
  QuickPair releases_{IntervalSec};
};

}  // namespace Frostline::Touch
