#pragma once
// Base of everything a canvas draws. Colour with alpha, an extra tint that selectables drive, and
// whether the graphic catches pointer events (raycastTarget).

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphics.h"

namespace Engine {

class Canvas;

// What the layout pass hands each graphic when it draws.
struct UIDrawContext {
  UIGraphics* graphics = nullptr;
  const Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;  // the graphic's own rect
  float alpha = 1.0f;                   // combined canvas-group alpha
  bool clipped = false;
  Rect clip;

  // The rect's corners in screen pixels (bottom left, top left, top right, bottom right).
  void ScreenCorners(const RectTransform& rt, Vector2 out[4]) const;
  // Screen pixels per canvas unit along the rect's vertical edge.
  float PixelScale(const Vector2 corners[4], float height) const;
};

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;
  // Multiplies the colour when drawn; selectables set it for their state.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  // The colour drawn, before canvas-group alpha.
  Color drawColor() const { return color * tint_; }

  // Emits this graphic's draw calls.
  virtual void Populate(const UIDrawContext& ctx) = 0;
  // True when the screen point falls on the graphic (inside its rect by default).
  virtual bool Raycast(Vector2 screenPoint, const Canvas& canvas) const;

 protected:
  Color tint_ = Color::White();
};

}  // namespace Engine
