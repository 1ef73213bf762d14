/*
 * Derives each rect's size and position from its anchors, pivot and offsets, and notes which rects
 * need layout again. Setters change the fields and call ApplyLayout, which writes the local
 * position or adopts one written directly. Changes outside a pass go through Queue, which raises
 * version counters and collects rects until TakeQueued hands them over for one world. Between
 * BeginLayoutPass and EndLayoutPass queueing is off and sizes are cached. The queue, counters and
 * pass flag are shared by all rects in the process.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"

namespace Engine {

RectTransform* RectTransform::parentRectTransform() const {
  const Transform* p = parent();
  // The cast is repeated only when the parent pointer differs from the last one seen.
  if (p != castParent_) {
    castParent_ = p;
    castParentRect_ = dynamic_cast<RectTransform*>(const_cast<Transform*>(p));
  }
  return castParentRect_;
}

namespace {
// g_pass stamps cached sizes, g_layoutVersion counts every change reported outside a pass, and
// g_fullVersion counts those that need the whole layout.
uint64_t g_pass = 1;
bool g_inPass = false;
uint64_t g_layoutVersion = 1;
uint64_t g_fullVersion = 1;
// Past this many queued rects one whole layout is cheaper than the subtrees.
constexpr size_t kMaxQueued = 64;
std::vector<RectTransform*>& Queued() {
  static std::vector<RectTransform*> queued;
  return queued;
}
}  // namespace

void RectTransform::MarkLayoutChanged() { Queue(nullptr); }

uint64_t RectTransform::layoutVersion() { return g_layoutVersion; }

uint64_t RectTransform::fullLayoutVersion() { return g_fullVersion; }

void RectTransform::Queue(RectTransform* rt) {
  // Layout's own writes during a pass must not ask for another one.
  if (g_inPass) return;
  ++g_layoutVersion;
  auto& queued = Queued();
  // Tested before queued_, so once 64 rects wait, even one already in the queue raises the full
  // version.
  if (!rt || queued.size() >= kMaxQueued) {
    ++g_fullVersion;
    return;
  }
  if (rt->queued_) return;
  if (queued.capacity() < kMaxQueued) queued.reserve(kMaxQueued);  // once: queuing never allocates again
  // Keeps each rect in the queue at most once and tells the destructor whether it has to remove
  // itself.
  rt->queued_ = true;
  queued.push_back(rt);
}

void RectTransform::TakeQueued(const World* world, std::vector<RectTransform*>& out) {
  auto& queued = Queued();
  out.clear();
  std::erase_if(queued, [&](RectTransform* rt) {
    // Rects of other worlds stay queued for their own pass.
    if (rt->gameObject()->world() != world) return false;
    rt->queued_ = false;
    out.push_back(rt);
    return true;
  });
}

RectTransform::~RectTransform() {
  // The queue holds raw pointers, so an entry left here would dangle.
  if (queued_) std::erase(Queued(), this);
}

void RectTransform::OnTransformChanged() {
  if (g_inPass) return;
  // An ancestor's move leaves this rect where layout put it. A direct write is adopted, a new parent
  // (and the row it left) and a place in a row need layout.
  if (!applied_) {
    Queue(this);  // never laid out yet (or outside any canvas, which a pass leaves alone)
    return;
  }
  if (parent() != laidParent_) {
    Queue(nullptr);
    return;
  }
  const RectTransform* p = parentRectTransform();
  // appliedLocal_ is the position layout last settled on, so a difference means the rect itself
  // was moved.
  if (Vector2(localPosition()) != appliedLocal_ || (p && p->parts().layout)) Queue(this);
}

void RectTransform::BeginLayoutPass() {
  // A new pass number makes all cached sizes stale without visiting any rect.
  ++g_pass;
  g_inPass = true;
}

void RectTransform::EndLayoutPass() { g_inPass = false; }

Vector2 RectTransform::size() const {
  // For a driven rect sizeDelta is already the full size, so the parent is not consulted.
  if (driven_) return sizeDelta;
  if (g_inPass && cachedPass_ == g_pass) return cachedSize_;
  const Rect p = parentRect();
  // A parent 800 wide, anchors 0 to 1 and sizeDelta -20 give 780. The parent's size may climb
  // further up, which the cache spares later calls in the pass. Outside a pass nothing is cached,
  // as the public fields can change at any time.
  const Vector2 s = Vector2(p.width, p.height) * (anchorMax - anchorMin) + sizeDelta;
  if (g_inPass) {
    cachedSize_ = s;
    cachedPass_ = g_pass;
  }
  return s;
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  // The pivot is the origin: a width of 100 with pivot 0.5 starts at x -50.
  return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = parentRectTransform()) return p->rect();
  // Without a parent rect the anchors stretch over nothing, so size() comes down to sizeDelta.
  return Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& p) const {
  // With anchors apart, the pivot picks the point between them: anchors 0.2 and 0.6 with pivot 0.5
  // give 0.4 of the parent.
  const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return Vector2(p.x, p.y) + anchor * Vector2(p.width, p.height);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  // Keeps the opposite corner still. Moving the left edge by 10 at pivot 0.5 cuts the width by 10
  // and shifts the pivot by 5, so the right edge stays put.
  sizeDelta -= offset;
  anchoredPosition += offset * (Vector2(1.0f) - pivot);
  ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
  ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  const int i = static_cast<int>(axis);
  const Rect p = parentRect();
  const float parentSize = i == 0 ? p.width : p.height;
  // Solves the formula in size() for sizeDelta: a target of 300 in an 800 wide parent with anchors
  // 0 to 1 gives -500.
  sizeDelta[i] = s - parentSize * (anchorMax[i] - anchorMin[i]);
  ApplyLayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float a = end ? 1.0f : 0.0f;
  anchorMin[i] = a;
  anchorMax[i] = a;
  sizeDelta[i] = s;
  // Measures inward from the chosen edge to the pivot. Inset 10, size 100 and pivot 0.5 give 60
  // from the left or bottom and -60 from the right or top.
  anchoredPosition[i] = end ? -inset - s * (1.0f - pivot[i]) : inset + s * pivot[i];
  ApplyLayout();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  const Rect r = rect();
  out[0] = Vector3(r.x, r.y, 0);
  out[1] = Vector3(r.x, r.y + r.height, 0);
  out[2] = Vector3(r.x + r.width, r.y + r.height, 0);
  out[3] = Vector3(r.x + r.width, r.y, 0);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  const Matrix4x4& m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1.0f));
}

void RectTransform::ApplyLayout() {
  if (driven_) return;
  const Rect p = parentRect();
  // Children hang off this rect's size and pivot: a change to either (a direct field write followed
  // by this call) lays them out next pass. A move is noted by SetLocalPosition.
  const Vector2 s = Vector2(p.width, p.height) * (anchorMax - anchorMin) + sizeDelta;
  if (s != appliedSize_ || pivot != appliedPivot_) {
    appliedSize_ = s;
    appliedPivot_ = pivot;
    Queue(this);
  }
  // Lets OnTransformChanged tell a new parent from a plain move.
  laidParent_ = parent();
  const Vector2 ref = AnchorReference(p);
  const Vector3 local = localPosition();
  // A position written directly since the last layout wins over anchoredPosition: with the
  // reference at 0, setting local x to 40 makes anchoredPosition.x 40. On the first run the fields
  // win instead.
  if (applied_ && Vector2(local) != appliedLocal_) anchoredPosition = Vector2(local) - ref;
  const Vector2 target = ref + anchoredPosition;
  if (Vector2(local) != target) SetLocalPosition(Vector3(target, local.z));
  // Set after the move, so the change is still measured against the old value while
  // SetLocalPosition runs.
  appliedLocal_ = target;
  applied_ = true;
}

void RectTransform::ForceUpdateRect() {
  // Goes up first, so each rect is placed after the one it hangs from. The climb stops at a parent
  // that is not a RectTransform.
  if (RectTransform* p = parentRectTransform()) p->ForceUpdateRect();
  ApplyLayout();
}

const UIParts& RectTransform::parts() const {
  // The component count stands in for a change flag: adding a component alters it, and the destroy
  // hook below sets it to an impossible value.
  if (gameObject()->components().size() != scannedCount_) ScanParts();
  return parts_;
}

void RectTransform::ScanParts() const {
  // Old hooks go first, or a rescan would leave two on the same component.
  for (auto& [c, handle] : partHooks_) c->RemoveDestroyHook(handle);
  partHooks_.clear();
  parts_ = UIParts{};
  const auto& comps = gameObject()->components();
  scannedCount_ = comps.size();
  for (const auto& owned : comps) {
    Component* c = owned.get();
    if (c->IsDestroying()) continue;
    bool found = false;
    auto take = [&](auto*& slot, auto* typed) {
      // The first component of each kind wins. Only one that fills a slot gets a destroy hook.
      if (!slot && typed) {
        slot = typed;
        found = true;
      }
    };
    take(parts_.canvas, dynamic_cast<Canvas*>(c));
    take(parts_.group, dynamic_cast<CanvasGroup*>(c));
    take(parts_.mask, dynamic_cast<RectMask2D*>(c));
    take(parts_.layout, dynamic_cast<HorizontalLayoutGroup*>(c));
    take(parts_.graphic, dynamic_cast<Graphic*>(c));
    take(parts_.outline, dynamic_cast<Outline*>(c));
    if (found) {
      // A destroyed part is forgotten at once; the list is rescanned on the next read.
      const uint64_t h = c->AddDestroyHook([this, c] {
        // Drops this component's own entry, so a later scan does not call RemoveDestroyHook on a
        // dead object.
        for (auto& [hc, hh] : partHooks_) {
          if (hc == c) hc = nullptr;
        }
        std::erase_if(partHooks_, [](const auto& e) { return e.first == nullptr; });
        UIParts& p = parts_;
        if (p.canvas == c) p.canvas = nullptr;
        if (p.group == c) p.group = nullptr;
        if (p.mask == c) p.mask = nullptr;
        if (p.layout == c) p.layout = nullptr;
        if (p.graphic == c) p.graphic = nullptr;
        if (p.outline == c) p.outline = nullptr;
        // No real count equals this, so the next parts() call scans again.
        scannedCount_ = SIZE_MAX;
      });
      partHooks_.emplace_back(c, h);
    }
  }
}

void RectTransform::MarkApplied() {
  // Accepts the current position as laid out without touching anchoredPosition, so the next
  // ApplyLayout follows the fields unless the rect moves again.
  appliedLocal_ = Vector2(localPosition());
  applied_ = true;
}

}  // namespace Engine
