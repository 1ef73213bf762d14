#pragma once
// Keeps a camera that dresses a screen laid out for the reference portrait (the shop's room) to the
// column that screen's canvases letterbox to: in a window wider than the reference it draws only
// the centre column, so its set never shows past the layout's edges; taller windows keep the whole
// screen, as their canvases do. Drawing into a texture it uses the whole texture, which is then
// sized to the column (ColumnSize) by whoever shows it.

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility::Adjuster {

class ColumnViewport : public Engine::Behaviour {
 public:
  // The normalized viewport for a screen of this size.
  static Engine::Rect ColumnFor(float width, float height);
  // The column's size in pixels on the current screen (the whole screen when it is not wider).
  static void ColumnSize(int& width, int& height);

 protected:
  void Awake() override;
  // Every frame: the camera's target can change between the screen and a texture at any time.
  void LateUpdate() override;

 private:
  void Apply();
};

}  // namespace Frostline::Utility::Adjuster
