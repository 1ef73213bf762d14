#pragma once
// A camera as the UI sees it: view and projection matrices and a pixel viewport. Enough to project
// world points to the screen and to cast rays from screen points, whatever camera component feeds it.

#include "engine/core/Application.h"
#include "engine/math/Math.h"

namespace Engine {

struct UIRay {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
};

struct CameraProjection {
  Matrix4x4 view{1.0f};
  Matrix4x4 projection{1.0f};
  Rect viewport{0, 0, 0, 0};  // pixels; width 0 means the whole screen

  Rect pixelRect() const;
  Vector3 position() const;
  // Unit direction the camera looks along (through the viewport's centre).
  Vector3 forward() const;
  // x, y in pixels (origin bottom left); z the distance in front of the camera along forward().
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // Pixel position only (no depth; cheaper).
  Vector2 WorldToScreenXY(const Vector3& world) const;
  // Inverse of WorldToScreenPoint for a point `screen.z` in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  UIRay ScreenPointToRay(const Vector2& screen) const;
  bool orthographic() const { return projection[3][3] == 1.0f; }
};

// Implemented by any component that can serve as a canvas's camera (the render camera does).
class ICanvasCamera {
 public:
  virtual ~ICanvasCamera() = default;
  virtual CameraProjection canvasProjection() const = 0;
};

}  // namespace Engine
