#pragma once
// A component beside a Graphic that changes the quads the graphic emits, every time it draws
// (shine sweeps and other per-vertex effects). The canvas pass routes the graphic's quads through
// the first modifier on the same object.

#include "engine/ui/UIGraphics.h"

namespace Engine {

struct UIDrawContext;

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  // `ctx.rect` is the graphic's rect; the quad's corners are in screen pixels.
  virtual void ModifyQuad(UIQuad& quad, const UIDrawContext& ctx) = 0;
};

}  // namespace Engine
