#pragma once
// Clips the graphics below it to its rectangle (as seen on screen, axis aligned), for drawing and for
// hit testing. Scroll views put one on their viewport.

#include "engine/core/Behaviour.h"

namespace Engine {

class RectMask2D : public Behaviour {};

}  // namespace Engine
