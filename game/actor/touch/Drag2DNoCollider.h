#pragma once
// A drag from any press, reported as the main camera's world point of the pointer.

#include "engine/core/Behaviour.h"
#include "game/actor/DragStreams.h"

namespace Frostline::Touch {

class Drag2DNoCollider : public Engine::Behaviour, public DragStreams {
 protected:
  void Update() override;
};

}  // namespace Frostline::Touch
