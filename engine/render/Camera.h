#pragma once
// A view of the world drawn by the RenderSystem each frame in ascending `depth`, into the screen
// or its `targetTexture`. The camera looks along its object's forward (+Z) with +Y up and +X to
// the right of the picture (left-handed, as the rest of the engine).

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ProjectSettings.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/CameraProjection.h"

namespace Engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Vector3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Behaviour, public ICanvasCamera {
 public:
  ~Camera() override;

  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // Skybox clears to backgroundColor too
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
  uint32_t cullingMask = LayerMask::Everything;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalized viewport
  std::shared_ptr<RenderTexture> targetTexture;

  // Pixel size of what it renders into (target texture, else the screen).
  int targetWidth() const;
  int targetHeight() const;
  Rect pixelRect() const;
  float aspect() const;

  // World to camera space (OpenGL convention: the camera looks down -Z in its own space).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // Views the transform and the fields cannot express (a mirror's reflected view, an oblique near
  // plane) are set outright; Reset goes back to deriving them.
  void SetWorldToCameraMatrix(const Matrix4x4& m);
  void ResetWorldToCameraMatrix() { customView_ = false; }
  void SetProjectionMatrix(const Matrix4x4& m);
  void ResetProjectionMatrix() { customProjection_ = false; }
  // This camera's projection with its near plane replaced by `clipPlane` (in camera space, GL
  // convention, facing what stays visible): nothing on the far side of the plane is drawn, and
  // depth precision is kept. The far plane tilts with it.
  Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;
  // What the frustum test of the renderers uses: projection x view unless set (an oblique
  // projection's tilted far plane culls nothing, so a mirror sets a plain one of its own reach).
  Matrix4x4 cullingMatrix() const { return customCulling_ ? culling_ : projectionMatrix() * worldToCameraMatrix(); }
  void SetCullingMatrix(const Matrix4x4& m) {
    culling_ = m;
    customCulling_ = true;
  }
  void ResetCullingMatrix() { customCulling_ = false; }

  // Pixels with the origin at the bottom left; z is the distance along the view direction.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Ray ScreenPointToRay(const Vector2& screen) const;

  // View, projection and pixel viewport, for canvases drawn through this camera.
  CameraProjection canvasProjection() const override;

  // Renders this camera now (cameras disabled for on-demand use still render here).
  void Render();

  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  // Enabled cameras on active objects, in enable order.
  static const std::vector<Camera*>& allCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool customView_ = false, customProjection_ = false, customCulling_ = false;
  Matrix4x4 view_{1.0f}, projection_{1.0f}, culling_{1.0f};
  // The last derived matrices and, bit for bit, what they were built from: every point put on
  // screen asks for both, while the camera rarely changes between asks.
  struct ProjectionInputs {
    float orthographic, orthographicSize, fieldOfView, aspect, nearClipPlane, farClipPlane;
  };
  mutable Vector3 derivedPosition_{0.0f};
  mutable Quaternion derivedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Matrix4x4 derivedView_{1.0f};
  mutable bool derivedViewBuilt_ = false;
  mutable ProjectionInputs derivedInputs_{};
  mutable Matrix4x4 derivedProjection_{1.0f};
  mutable bool derivedProjectionBuilt_ = false;
};

}  // namespace Engine
