#pragma once
// Conversions between screen points (pixels, origin bottom left), world points and rect-local
// points. `camera` is the canvas's camera, or null for overlay canvases (whose world units are pixels).

#include "engine/ui/CameraProjection.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class RectTransformUtility {
 public:
  // World point to a screen point through the camera (null: overlay, the point's x and y).
  static Vector2 WorldToScreenPoint(const ICanvasCamera* camera, const Vector3& world);
  static Vector2 WorldToScreenPoint(const CameraProjection& camera, const Vector3& world);
  // Where the ray through the screen point meets the rect's plane; false when it runs parallel.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const ICanvasCamera* camera, Vector3& world);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const CameraProjection& camera, Vector3& world);
  // The same point in the rect's local space (pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const ICanvasCamera* camera, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                           const ICanvasCamera* camera);

 private:
  static bool PlaneHit(const RectTransform& rect, const UIRay& ray, Vector3& world);
};

}  // namespace Engine
