#pragma once
// Keeps the world's canvases: lays them out (root rects, layout groups, rect positions), draws them
// through a UIGraphics backend in canvas order during rendering, and finds the top-most raycast target
// under a screen point. Install it (with the event system) once at start-up: UISystem::Install(world).

#include <cstdint>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Canvas;
class RectTransform;
class GameObject;
class World;

class UISystem : public System {
 public:
  UISystem() : System(900) {}

  // Adds the UI system and the event system to the world (once); canvases already enabled join.
  static UISystem& Install(World& world);
  static UISystem* Of(const GameObject* go);
  // The drawing backend of the object's world, or null.
  static UIGraphics* GraphicsOf(const GameObject* go);

  void SetGraphics(UIGraphics* graphics) { graphics_ = graphics; }
  UIGraphics* graphics() const { return graphics_; }

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // Lays out every enabled canvas now.
  void UpdateLayout();
  // Lays out only when a rect, a canvas or the screen changed since the last layout (the per-frame
  // passes use this); otherwise just drives the root rects and sorts.
  void UpdateLayoutIfChanged();
  // Draws every canvas in order into `g` (between the backend's Begin and End).
  void Draw(UIGraphics& g);
  // The sorting-root canvases in draw order (bottom first), as of the last layout.
  const std::vector<Canvas*>& canvases() const { return sorted_; }

  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the sorting root the graphic draws with
    GameObject* gameObject() const;
    explicit operator bool() const { return graphic != nullptr; }
  };
  // The top-most raycast target under the point (canvas order, then hierarchy order), honouring
  // canvas groups that do not block raycasts and rect masks.
  Hit Raycast(Vector2 screenPoint) const;

  void OnRender() override;
  void OnComponentDisabled(Component& c) override;
  void OnComponentDestroyed(Component& c) override { OnComponentDisabled(c); }

 private:
  void Sort();
  void LayoutCanvases(bool force);
  void LayoutTree(GameObject& go);
  void DrawTree(GameObject& go, UIDrawContext ctx, bool isRoot);
  void RaycastTree(GameObject& go, Vector2 p, const Canvas& canvas, bool blocks, bool clipped, Rect clip,
                   bool isRoot, Graphic*& hit) const;

  UIGraphics* graphics_ = nullptr;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  void LayoutQueued(RectTransform& rt);
  uint64_t laidOutFull_ = 0;               // RectTransform::fullLayoutVersion() as of the last walk
  std::vector<RectTransform*> queued_;     // kept storage for the queued rects of a pass
};

}  // namespace Engine
