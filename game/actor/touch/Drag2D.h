#pragma once
// A drag that must start on this object's own 2D collider, reported in 2D world space (x, y, 0):
// the hit point at the press, the pointer's world point while held and at the release. A press
// beside the object starts nothing, and its release ends nothing.

#include "engine/core/Behaviour.h"
#include "game/actor/DragStreams.h"

namespace Frostline::Touch {

class Drag2D : public Engine::Behaviour, public DragStreams {
 protected:
  void Update() override;
};

}  // namespace Frostline::Touch
