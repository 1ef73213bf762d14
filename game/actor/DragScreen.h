#pragma once
// The primary pointer anywhere on the screen as drag-start, drag and drag-end streams. A press sends
// a start; every frame from the press until the release sends a drag; the release sends an end.

#include "engine/core/Behaviour.h"
#include "game/actor/DragStreams.h"

namespace Frostline::Touch {

class DragScreen : public Engine::Behaviour, public DragStreams {
 protected:
  void Update() override;
};

}  // namespace Frostline::Touch
