#pragma once
// A transform that places a rectangle relative to its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), an anchored position and a size delta. The rect fields are the
// truth; the layout pass writes localPosition from them, so a layout holds on any screen size.
// A localPosition written directly (tweens, SetParent keeping the world pose) is adopted into
// anchoredPosition at the next layout.

#include <cstdint>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class HorizontalLayoutGroup;
class Outline;
class RectMask2D;
class World;

// The UI components on one object (the first of each kind), so the per-frame walks need no casts.
struct UIParts {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask2D* mask = nullptr;
  HorizontalLayoutGroup* layout = nullptr;
  Graphic* graphic = nullptr;
  Outline* outline = nullptr;
};

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  // Serialized fields; plain members so content can set them by name.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The rectangle in local space (its origin at the pivot).
  Rect rect() const;
  Vector2 size() const;
  // The parent's rect (zero when the parent is no rect transform).
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  void SetAnchoredPosition(Vector2 p) {
    anchoredPosition = p;
    ApplyLayout();
  }
  void SetSizeDelta(Vector2 s) {
    sizeDelta = s;
    ApplyLayout();
  }
  // Makes the rect this size along the axis with its anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` from it, with this size along that edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // World corners: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vector3 out[4]) const;
  void GetLocalCorners(Vector3 out[4]) const;

  // Writes localPosition from the rect fields (adopting a directly written localPosition first).
  void ApplyLayout();
  // Applies the layout of this rect and all its rect ancestors, so world queries are current.
  void ForceUpdateRect();

  // Canvases drive their root rect to the screen; its fields are then not laid out.
  bool drivenByCanvas() const { return driven_; }
  void SetDriven(bool driven) { driven_ = driven; }
  // Records the localPosition a canvas wrote so it is not adopted.
  void MarkApplied();

  // While a layout-and-draw pass runs nothing changes rect fields, so sizes are memoized for the
  // pass; code that changes fields inside a pass (layout groups) forgets the memo with this.
  void ForgetCachedSize() const { cachedPass_ = 0; }
  static void BeginLayoutPass();
  static void EndLayoutPass();

  // Layout is change-driven. A rect that changed (a setter or ApplyLayout changing its size or
  // pivot, a direct localPosition write, activation, its place in a row) is queued, and the next pass
  // lays out only the queued rects' subtrees (a row's whole group); reparenting, deactivation,
  // canvases and layout groups coming or going, and this call lay out everything. A frame with
  // nothing queued does no layout walk. Code that writes rect fields directly after set-up calls a
  // setter, ApplyLayout() or this.
  static void MarkLayoutChanged();
  // Moves with every change, queued or not.
  static uint64_t layoutVersion();
  // Moves when everything is to be laid out.
  static uint64_t fullLayoutVersion();
  // Moves the queued rects of `world` into `out` (the pass that lays them out calls it).
  static void TakeQueued(const World* world, std::vector<RectTransform*>& out);

  ~RectTransform() override;

 protected:
  void OnEnable() override { Queue(this); }
  void OnDisable() override { Queue(nullptr); }
  void OnTransformChanged() override;

 public:

  // The object's UI components, rescanned when its component list changes.
  const UIParts& parts() const;

 private:
  // Queues a rect (null: everything) for the next pass; changes made by a pass itself do not count.
  static void Queue(RectTransform* rt);
  void ScanParts() const;
  // The parent as a rect transform, cached against the parent pointer (no cast per query).
  mutable Vector2 cachedSize_{0.0f};
  mutable uint64_t cachedPass_ = 0;
  mutable const Transform* castParent_ = nullptr;
  mutable RectTransform* castParentRect_ = nullptr;
  mutable UIParts parts_;
  mutable size_t scannedCount_ = SIZE_MAX;
  mutable std::vector<std::pair<Component*, uint64_t>> partHooks_;
  Vector2 AnchorReference(const Rect& parent) const;
  bool driven_ = false;
  bool applied_ = false;
  Vector2 appliedLocal_{0.0f};
  Vector2 appliedSize_{0.0f};
  Vector2 appliedPivot_{0.5f};
  const Transform* laidParent_ = nullptr;  // the parent at the last layout; compared only
  bool queued_ = false;
};

}  // namespace Engine
