#pragma once
// The root of a UI tree. A root canvas sizes its rect transform to the screen (divided by the scale
// factor of its CanvasScaler) and either overlays the screen in pixels or stands in front of a camera,
// `planeDistance` away, covering its view. Canvases draw in ascending sortingOrder (camera canvases
// before overlay ones); a nested canvas with overrideSorting draws as a canvas of its own.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CameraProjection.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Behaviour {
 public:
  // Serialized fields.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<ICanvasCamera> worldCamera;  // used in ScreenSpaceCamera mode; without one it overlays
  int sortingOrder = 0;
  float planeDistance = 100.0f;
  bool overrideSorting = false;  // nested canvases only
  float scaleFactor = 1.0f;      // used when there is no CanvasScaler

  RectTransform* rectTransform() const;
  // No canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Draws as its own canvas: a root, or a nested canvas with overrideSorting.
  bool isSortingRoot() const { return isRootCanvas() || overrideSorting; }
  // The canvas whose draw list this one belongs to.
  Canvas* sortingRoot() const;
  // True when drawn through a camera (camera mode with a live camera).
  bool usesCamera() const;
  // The projection of the camera this frame; valid when usesCamera().
  const CameraProjection& projection() const { return projection_; }
  // Scale of canvas units to screen pixels (the scaler's factor).
  float effectiveScaleFactor() const;
  // Pixel area the canvas covers (the screen, or the camera's viewport).
  Rect pixelRect() const;
  // World point of this canvas's tree to a screen pixel.
  Vector2 WorldToScreen(const Vector3& world) const;
  // The camera to convert points with (null for overlay canvases).
  ICanvasCamera* eventCamera() const { return usesCamera() ? worldCamera.Get() : nullptr; }

  // Drives the root rect to cover the screen or the camera's view; called by the layout pass.
  void UpdateRootRect();
  // Lays out every canvas of the current world now (rect positions, layout groups).
  static void ForceUpdateCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Whether a canvas sits above this one, and the topmost one, as of one hierarchy version: the
  // layout, sorting and drawing ask many times a frame, and only the hierarchy changes the answer.
  void FindRoots() const;
  mutable uint64_t rootsVersion_ = 0;
  mutable bool isRoot_ = true;
  mutable Canvas* root_ = nullptr;
  CameraProjection projection_;
  bool hasProjection_ = false;
  bool drivesRoot_ = false;  // laid out as a root canvas in the last pass
};

}  // namespace Engine
