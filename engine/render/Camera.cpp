/*
 * Turns a camera's transform and fields into view and projection matrices and uses them to convert
 * between world, viewport and pixel positions. Enabling puts the camera in one process-wide list,
 * which main() searches; disabling or destroying takes it out. Both matrices are derived on demand
 * and remembered until their inputs change, unless a caller has set one outright. World to screen
 * runs through view, projection and pixel rectangle; ScreenToWorldPoint inverts that path, and
 * ScreenPointToRay calls it at two depths.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

namespace {
// Holds plain pointers without owning them, so a camera must leave before it dies. Being a
// function's static, the list is built at first use, whatever the order of static initialisation.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
  if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}
void Camera::OnDisable() {
  Cameras().erase(std::remove(Cameras().begin(), Cameras().end(), this), Cameras().end());
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
  for (Camera* c : Cameras())
    if (c->CompareTag("MainCamera")) return c;
  return Cameras().empty() ? nullptr : Cameras().front();
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

Rect Camera::pixelRect() const {
  const float w = float(targetWidth()), h = float(targetHeight());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (customView_) return view_;
  const Transform* t = transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  if (derivedViewBuilt_ && std::memcmp(&position, &derivedPosition_, sizeof position) == 0 &&
      std::memcmp(&rotation, &derivedRotation_, sizeof rotation) == 0) {
    return derivedView_;
  }
  // Unscaled camera pose, then mirror Z: engine space is left-handed, GL's eye space right-handed.
  const Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation);
  // For an unrotated camera at the origin, a point 5 units ahead at z = 5 gets eye-space z = -5;
  // WorldToViewportPoint negates it again to report 5.
  derivedView_ = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
  derivedPosition_ = position;
  derivedRotation_ = rotation;
  derivedViewBuilt_ = true;
  return derivedView_;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
  view_ = m;
  customView_ = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
  projection_ = m;
  customProjection_ = true;
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
  // The clip-space corner of the view volume opposite the plane, taken back to camera space; the
  // third row is rebuilt so that the plane maps to the near plane and that corner to the far one.
  Matrix4x4 p = projectionMatrix();
  const auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
  const Vector4 q = glm::inverse(p) * Vector4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
  const float dot = glm::dot(clipPlane, q);
  if (std::abs(dot) < kEpsilon) return p;
  const Vector4 c = clipPlane * (2.0f / dot);
  // Row three becomes c minus row four. For a point v on the plane, dot(c, v) is 0, so clip z is
  // -w and depth is -1; at q, w is 1 and dot(c, q) is 2, so z is 2 - 1 = 1, the far end.
  for (int col = 0; col < 4; ++col) p[col][2] = c[col] - p[col][3];
  return p;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return projection_;
  // Six floats leave no padding, so the memcmp below compares values only; orthographic is stored
  // as 1 or 0 to fit in with them.
  const ProjectionInputs in{orthographic ? 1.0f : 0.0f, orthographicSize, fieldOfView, aspect(), nearClipPlane,
                            farClipPlane};
  if (derivedProjectionBuilt_ && std::memcmp(&in, &derivedInputs_, sizeof in) == 0) return derivedProjection_;
  if (orthographic) {
    const float h = orthographicSize, w = h * in.aspect;
    derivedProjection_ = glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  } else {
    derivedProjection_ = glm::perspective(fieldOfView * kDeg2Rad, in.aspect, nearClipPlane, farClipPlane);
  }
  derivedInputs_ = in;
  derivedProjectionBuilt_ = true;
  return derivedProjection_;
}

CameraProjection Camera::canvasProjection() const {
  CameraProjection p;
  p.view = worldToCameraMatrix();
  p.projection = projectionMatrix();
  p.viewport = pixelRect();
  return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 eye = worldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = projectionMatrix() * eye;
  // In perspective a point level with the camera has w near 0, and this keeps the division finite.
  // Points behind the camera come out with a negative z, which is the only sign of it, as x and y
  // are still filled in.
  if (std::abs(clip.w) < kEpsilon) clip.w = kEpsilon;
  const Vector3 ndc = Vector3(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  const float nx = (screen.x - r.x) / std::max(r.width, 1.0f) * 2.0f - 1.0f;
  const float ny = (screen.y - r.y) / std::max(r.height, 1.0f) * 2.0f - 1.0f;
  const Matrix4x4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Points on the near and far planes through the pixel, then the one at distance z.
  Vector4 a = inv * Vector4(nx, ny, -1.0f, 1.0f), b = inv * Vector4(nx, ny, 1.0f, 1.0f);
  const Vector3 pa = Vector3(a) / a.w, pb = Vector3(b) / b.w;
  const Vector3 fwd = transform()->forward();
  const Vector3 cam = transform()->position();
  const float da = glm::dot(pa - cam, fwd), db = glm::dot(pb - cam, fwd);
  // da and db are the depths of the two plane points. With 0.3 and 1000, z = 10 gives t = 9.7 /
  // 999.7, about 0.0097 of the way; equal depths fall back to the near point.
  const float t = std::abs(db - da) > kEpsilon ? (screen.z - da) / (db - da) : 0.0f;
  return pa + (pb - pa) * t;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  // The ray starts on the near plane; the second point, one unit deeper, gives the direction in
  // perspective and orthographic views alike.
  const Vector3 a = ScreenToWorldPoint({screen, nearClipPlane});
  const Vector3 b = ScreenToWorldPoint({screen, nearClipPlane + 1.0f});
  return {a, glm::normalize(b - a)};
}

void Camera::Render() {
  if (World* w = World::Current())
    if (auto* rs = w->GetSystem<RenderSystem>()) rs->RenderCamera(*this);
}

}  // namespace Engine
