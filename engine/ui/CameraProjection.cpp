/*
 * Converts points between world space and screen pixels by applying the view and projection
 * matrices or their inverse. Both directions map through pixelRect(), and depth is measured from
 * the eye along forward(), which is what lets ScreenToWorldPoint undo WorldToScreenPoint.
 */
#include "engine/ui/CameraProjection.h"

namespace Engine {

Rect CameraProjection::pixelRect() const {
  // A viewport with either side zero or negative falls back to the whole screen.
  if (viewport.width > 0 && viewport.height > 0) return viewport;
  return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The inverse view matrix takes camera space to world space, so its translation column is the eye.
Vector3 CameraProjection::position() const { return Vector3(glm::inverse(view)[3]); }

namespace {
Vector3 Unproject(const Matrix4x4& inv, const Vector3& ndc) {
  // An inverted perspective projection gives homogeneous points, hence the divide by w.
  const Vector4 w = inv * Vector4(ndc, 1.0f);
  return Vector3(w) / w.w;
}
}  // namespace

Vector3 CameraProjection::forward() const {
  const Matrix4x4 inv = glm::inverse(projection * view);
  return glm::normalize(Unproject(inv, Vector3(0, 0, 1)) - Unproject(inv, Vector3(0, 0, -1)));
}

Vector2 CameraProjection::WorldToScreenXY(const Vector3& world) const {
  const Vector4 clip = projection * (view * Vector4(world, 1.0f));
  const Rect r = pixelRect();
  // A point level with the eye of a perspective camera has w 0; kEpsilon avoids dividing by it.
  const float w = clip.w != 0.0f ? clip.w : kEpsilon;
  const Vector2 ndc = Vector2(clip) / w;
  // Maps ndc -1..1 onto the viewport: ndc.x 0.5 in one 800 wide at x 100 gives 100 + 0.75 * 800 =
  // 700.
  return Vector2(r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height);
}

Vector3 CameraProjection::WorldToScreenPoint(const Vector3& world) const {
  const float depth = glm::dot(world - position(), forward());
  return Vector3(WorldToScreenXY(world), depth);
}

UIRay CameraProjection::ScreenPointToRay(const Vector2& screen) const {
  const Rect r = pixelRect();
  const Vector2 ndc((screen.x - r.x) / r.width * 2.0f - 1.0f, (screen.y - r.y) / r.height * 2.0f - 1.0f);
  const Matrix4x4 inv = glm::inverse(projection * view);
  const Vector3 nearP = Unproject(inv, Vector3(ndc, -1.0f));
  const Vector3 farP = Unproject(inv, Vector3(ndc, 1.0f));
  UIRay ray;
  ray.direction = glm::normalize(farP - nearP);
  // Orthographic rays start on the near plane; perspective ones at the eye.
  ray.origin = orthographic() ? nearP : position();
  return ray;
}

Vector3 CameraProjection::ScreenToWorldPoint(const Vector3& screen) const {
  const UIRay ray = ScreenPointToRay(Vector2(screen));
  const Vector3 f = forward();
  const Vector3 eye = position();
  // Walk the ray until it is screen.z in front of the eye along forward.
  const float along = glm::dot(ray.direction, f);
  // Zero for a perspective ray, which starts at the eye. An orthographic ray starts on the near
  // plane: with that at 0.3 and screen.z 10, t is 9.7.
  const float start = glm::dot(ray.origin - eye, f);
  const float t = along != 0.0f ? (screen.z - start) / along : 0.0f;
  return ray.origin + ray.direction * t;
}

}  // namespace Engine
