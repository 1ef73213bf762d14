/*
 * Fits a root canvas to the screen or to its camera's view, and answers questions about nesting,
 * scale and pixel mapping. UpdateRootRect stores the projection taken from worldCamera and writes
 * the root's rect and transform; the pixel area, scale and mapping queries read that stored
 * projection, so in camera mode they reflect the last layout pass. Nested canvases take their
 * scale and camera from the root that FindRoots looks up.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace Engine {

RectTransform* Canvas::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

void Canvas::FindRoots() const {
  const World* world = gameObject()->world();
  const uint64_t version = world ? world->hierarchyVersion() : 0;
  // Without a world the version is 0, and the walk is repeated on each call because no version
  // would reveal a hierarchy change.
  if (version != 0 && version == rootsVersion_) return;
  const Transform* p = transform()->parent();
  isRoot_ = !p || !p->gameObject()->GetComponentInParent<Canvas>(true);
  Canvas* root = const_cast<Canvas*>(this);
  // Each canvas found replaces the last, so the topmost wins; with none above, the root is this
  // canvas.
  for (const Transform* t = p; t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  }
  root_ = root;
  rootsVersion_ = version;
}

bool Canvas::isRootCanvas() const {
  FindRoots();
  return isRoot_;
}

Canvas* Canvas::rootCanvas() const {
  FindRoots();
  return root_;
}

Canvas* Canvas::sortingRoot() const {
  // Starts at this canvas's own object, so a root or an overriding canvas finds itself, and a
  // plain nested one goes up to the nearest canvas that sorts on its own.
  for (const Transform* t = transform(); t; t = t->parent()) {
    auto* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->isSortingRoot()) return c;
  }
  return const_cast<Canvas*>(this);
}

bool Canvas::usesCamera() const {
  const Canvas* root = isRootCanvas() ? this : rootCanvas();
  return root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera && root->hasProjection_;
}

float Canvas::effectiveScaleFactor() const {
  const Canvas* root = isRootCanvas() ? this : rootCanvas();
  const Rect r = root->pixelRect();
  if (const auto* scaler = root->GetComponent<CanvasScaler>())
    return scaler->ScaleFor(Vector2(r.width, r.height));
  return root->scaleFactor > 0 ? root->scaleFactor : 1.0f;
}

Rect Canvas::pixelRect() const {
  // Until a layout pass has stored a projection, a camera canvas reports the whole screen.
  if (renderMode == RenderMode::ScreenSpaceCamera && hasProjection_ && worldCamera)
    return projection_.pixelRect();
  return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
  // A canvas laid out as a root skips the hierarchy lookup. The render mode needs no test here,
  // since the layout pass stores a projection only in camera mode.
  if (drivesRoot_) {
    return hasProjection_ && worldCamera ? projection_.WorldToScreenXY(world) : Vector2(world);
  }
  const Canvas* root = isRootCanvas() ? this : rootCanvas();
  if (root->usesCamera()) return root->projection_.WorldToScreenXY(world);
  return Vector2(world);
}

void Canvas::UpdateRootRect() {
  RectTransform* rt = rectTransform();
  // Cleared before the early return, so a canvas that has become nested stops taking the root
  // shortcut in WorldToScreen.
  drivesRoot_ = false;
  if (!rt || !isRootCanvas()) return;
  drivesRoot_ = true;
  hasProjection_ = false;
  if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
    // Has to come before pixelRect() below, which uses the camera's viewport only once
    // hasProjection_ is set.
    projection_ = worldCamera->canvasProjection();
    hasProjection_ = true;
  }
  const Rect screen = pixelRect();
  const auto* scaler = GetComponent<CanvasScaler>();
  // effectiveScaleFactor() of a root, worked out once for the layout box and the units.
  const float scale = scaler ? scaler->ScaleFor(Vector2(screen.width, screen.height))
                             : (scaleFactor > 0 ? scaleFactor : 1.0f);
  const Rect r = scaler ? scaler->LayoutRect(screen, scale) : screen;
  rt->SetDriven(true);
  rt->anchorMin = Vector2(0.0f);
  rt->anchorMax = Vector2(0.0f);
  rt->pivot = Vector2(0.5f);
  rt->anchoredPosition = Vector2(0.0f);
  // Pixels to canvas units: an area 1280 pixels wide at scale 2 is laid out 640 units wide, and in
  // overlay mode the transform's scale of 2 brings it back to 1280.
  rt->sizeDelta = Vector2(r.width, r.height) / scale;
  const Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  // Writes only what changed, so a still canvas keeps its subtree's cached matrices.
  auto place = [rt](const Vector3& pos, const Quaternion& rot, const Vector3& s) {
    if (rt->localScale() != s) rt->SetLocalScale(s);
    if (rt->rotation() != rot) rt->SetRotation(rot);
    if (rt->position() != pos) rt->SetPosition(pos);
  };
  // usesCamera() of a root.
  if (!(renderMode == RenderMode::ScreenSpaceCamera && worldCamera && hasProjection_)) {
    // Overlay: canvas world units are pixels.
    place(Vector3(centre, 0.0f), Quat::identity, Vector3(scale, scale, 1.0f));
  } else {
    // Stand in the camera's view at planeDistance, one canvas unit covering `scale` pixels.
    const CameraProjection& p = projection_;
    const Vector3 c = p.ScreenToWorldPoint(Vector3(centre, planeDistance));
    // The world offsets of one pixel right and one pixel up at planeDistance give both the size of
    // a pixel there and the way the view is turned.
    const Vector3 right = p.ScreenToWorldPoint(Vector3(centre + Vector2(1, 0), planeDistance)) - c;
    const Vector3 up = p.ScreenToWorldPoint(Vector3(centre + Vector2(0, 1), planeDistance)) - c;
    const Quaternion rot = Quat::LookRotation(p.forward(), glm::normalize(up));
    // At 0.01 world units per pixel and scale 2, one canvas unit becomes 0.02 long.
    const float perPixel = glm::length(up);
    // A rotation cannot mirror, so when the view's pixel-right runs against the rotated right
    // axis, x is scaled negatively to match it.
    const float sx = glm::dot(rot * Vec3::right, right) < 0.0f ? -1.0f : 1.0f;
    place(c, rot, Vector3(sx * perPixel * scale, perPixel * scale, perPixel * scale));
  }
  rt->MarkApplied();
}

void Canvas::ForceUpdateCanvases() {
  World* w = World::Current();
  // Does nothing when there is no current world or it has no UISystem.
  if (UISystem* s = w ? w->GetSystem<UISystem>() : nullptr) s->UpdateLayout();
}

void Canvas::OnEnable() {
  if (UISystem* s = UISystem::Of(gameObject())) s->Register(*this);
}

void Canvas::OnDisable() {
  if (UISystem* s = UISystem::Of(gameObject())) s->Unregister(*this);
}

}  // namespace Engine
