/*
 * Converts points between screen pixels, world space and a rect's local space by casting a ray at
 * the rect's plane. A camera supplies the ray through its projection; without one, pixels serve
 * directly as world x and y. Both world-point overloads end in PlaneHit, the local conversion
 * builds on them and the containment test on that, so a miss travels up as false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const ICanvasCamera* camera, const Vector3& world) {
  if (!camera) return Vector2(world);
  return WorldToScreenPoint(camera->canvasProjection(), world);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const CameraProjection& camera, const Vector3& world) {
  return Vector2(camera.WorldToScreenPoint(world));
}

bool RectTransformUtility::PlaneHit(const RectTransform& rect, const UIRay& ray, Vector3& world) {
  const Vector3 normal = rect.rotation() * Vec3::forward;
  const float denom = glm::dot(normal, ray.direction);
  // A denom near zero means the ray runs along the plane, and dividing by it would give a huge or
  // infinite t. `world` stays unwritten then, so callers must check the result.
  if (std::abs(denom) < kEpsilon) return false;
  const float t = glm::dot(rect.position() - ray.origin, normal) / denom;
  world = ray.origin + ray.direction * t;
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const ICanvasCamera* camera, Vector3& world) {
  if (camera) return ScreenPointToWorldPointInRectangle(rect, screen, camera->canvasProjection(), world);
  // Overlay canvases live in pixel space: look straight along +Z.
  UIRay ray;
  // Pixel (200, 50) over an unrotated rect at z 5 gives t 5, so the hit is (200, 50, 5).
  ray.origin = Vector3(screen, 0.0f);
  ray.direction = Vec3::forward;
  return PlaneHit(rect, ray, world);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const CameraProjection& camera,
                                                              Vector3& world) {
  return PlaneHit(rect, camera.ScreenPointToRay(screen), world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const ICanvasCamera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  local = Vector2(rect.InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const ICanvasCamera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  const Rect r = rect.rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace Engine
