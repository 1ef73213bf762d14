/*
 * Lays out, draws and hit-tests the canvases registered with a world. Each layout pass ends by
 * rebuilding sorted_ from canvases_, and both Draw and Raycast read sorted_, so they see the order
 * of the last pass. DrawTree and RaycastTree walk the same hierarchy under matching rules for
 * nested canvases, groups and masks; a change to one usually belongs in the other, or clicks stop
 * matching what is on screen. Both lists hold plain pointers, so a canvas must be unregistered
 * before it goes away.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectMask2D.h"

namespace Engine {

namespace {

// Passes a graphic's quads through its mesh modifier on the way to the real graphics.
class ModifiedGraphics final : public UIGraphics {
 public:
  // Keeps references only, so it must not outlive the DrawTree call whose locals it wraps.
  ModifiedGraphics(UIGraphics& inner, IMeshModifier& modifier, const UIDrawContext& ctx)
      : inner_(inner), modifier_(modifier), ctx_(ctx) {}
  // The incoming quad is const, so the modifier edits a copy.
  void DrawQuad(const UIQuad& quad) override {
    UIQuad q = quad;
    modifier_.ModifyQuad(q, ctx_);
    inner_.DrawQuad(q);
  }
  void DrawText(const UITextRun& run) override { inner_.DrawText(run); }
  // Forwarded, because the inherited version would give the monospace estimate instead of the real
  // backend's measure.
  Vector2 MeasureText(std::string_view font, float size, std::string_view text, float spacing) override {
    return inner_.MeasureText(font, size, text, spacing);
  }
  Vector2 TextureSize(const UITexture& texture) override { return inner_.TextureSize(texture); }

 private:
  UIGraphics& inner_;
  IMeshModifier& modifier_;
  const UIDrawContext& ctx_;
};

bool Inside(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Rects that do not meet give zero size, not a negative one: 0..10 and 20..30 give x0 = 20, x1 =
// 10 and width 0. DrawTree treats that as hidden.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Bounds(const Vector2 c[4]) {
  Vector2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Touching edges count as overlap, so a graphic right at the mask's border is still drawn.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// A rotated rect yields the upright box around its corners, which is larger than the rect itself.
Rect ScreenRectOf(const RectTransform& rt, const Canvas& canvas) {
  Vector3 w[4];
  rt.GetWorldCorners(w);
  Vector2 s[4];
  for (int i = 0; i < 4; ++i) s[i] = canvas.WorldToScreen(w[i]);
  return Bounds(s);
}

}  // namespace

namespace {
// What a queued rect's change lays out: its subtree, or its row's whole group; null when it is not
// in play (it is laid out when activated).
RectTransform* LayoutTarget(RectTransform& rt) {
  if (rt.IsDestroying() || !rt.gameObject()->activeInHierarchy()) return nullptr;
  if (RectTransform* p = rt.parentRectTransform()) {
    // Moving one child of a row can shift its siblings, so the parent is laid out in its place.
    if (HorizontalLayoutGroup* g = p->parts().layout; g && g->isActiveAndEnabled()) return p;
  }
  return &rt;
}
}  // namespace

GameObject* UISystem::Hit::gameObject() const { return graphic ? graphic->gameObject() : nullptr; }

// Safe to repeat, since systems are fetched if present and Register skips duplicates. The loop
// picks up canvases that were enabled before the system existed.
UISystem& UISystem::Install(World& world) {
  UISystem& ui = world.GetOrAddSystem<UISystem>();
  world.GetOrAddSystem<EventSystem>(world);
  for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
    if (c->isActiveAndEnabled()) ui.Register(*c);
  }
  return ui;
}

// A null object falls back to the current world; the result is null when there is no world or no
// UI system in it.
UISystem* UISystem::Of(const GameObject* go) {
  World* w = go ? go->world() : World::Current();
  return w ? w->GetSystem<UISystem>() : nullptr;
}

UIGraphics* UISystem::GraphicsOf(const GameObject* go) {
  UISystem* s = Of(go);
  return s ? s->graphics() : nullptr;
}

void UISystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
    canvases_.push_back(&canvas);
    RectTransform::MarkLayoutChanged();
  }
}

// Removes the canvas from sorted_ as well, because that list is not rebuilt until the next layout
// and a Draw or Raycast before then would follow a stale pointer.
void UISystem::Unregister(Canvas& canvas) {
  RectTransform::MarkLayoutChanged();
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
  sorted_.erase(std::remove(sorted_.begin(), sorted_.end(), &canvas), sorted_.end());
}

void UISystem::OnComponentDisabled(Component& c) {
  if (auto* canvas = ComponentCast<Canvas>(&c)) Unregister(*canvas);
}

void UISystem::Sort() {
  sorted_.clear();
  for (Canvas* c : canvases_) {
    if (c->isActiveAndEnabled() && c->isSortingRoot()) sorted_.push_back(c);
  }
  // Camera canvases come first whatever their order: one at 100 still draws beneath an overlay at
  // -5. The instance ID settles ties, since std::sort does not keep equal elements in place.
  std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
    const int oa = a->usesCamera() ? 0 : 1, ob = b->usesCamera() ? 0 : 1;
    if (oa != ob) return oa < ob;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetInstanceID() < b->GetInstanceID();
  });
}

void UISystem::UpdateLayout() {
  RectTransform::BeginLayoutPass();
  LayoutCanvases(true);
  RectTransform::EndLayoutPass();
}

void UISystem::UpdateLayoutIfChanged() {
  RectTransform::BeginLayoutPass();
  LayoutCanvases(false);
  RectTransform::EndLayoutPass();
}

void UISystem::LayoutCanvases(bool force) {
  // Root rects follow the screen and cameras every pass; their children are laid out in canvas
  // units, so only a root whose size changed needs the whole walk; otherwise only queued rects.
  bool walk = force || RectTransform::fullLayoutVersion() != laidOutFull_;
  for (Canvas* c : canvases_) {
    RectTransform* rt = c->rectTransform();
    // Size and driven state are compared around UpdateRootRect to notice a screen or camera change
    // that no one queued.
    const Vector2 before = rt ? rt->sizeDelta : Vector2(0.0f);
    const bool wasDriven = rt && rt->drivenByCanvas();
    c->UpdateRootRect();  // also notes whether it is a root this frame
    if (rt && (rt->sizeDelta != before || rt->drivenByCanvas() != wasDriven)) walk = true;
  }
  const World* world = canvases_.empty() ? nullptr : canvases_.front()->gameObject()->world();
  // Taken even when the whole tree is walked; the walk covers those rects, and the queue is simply
  // cleared afterwards.
  RectTransform::TakeQueued(world, queued_);
  if (walk) {
    for (Canvas* c : canvases_) {
      if (c->isActiveAndEnabled() && c->isRootCanvas()) LayoutTree(*c->gameObject());
    }
    // Read after the walk, so a version bump made during it does not cause another.
    laidOutFull_ = RectTransform::fullLayoutVersion();
  } else {
    // Targets first, so a row whose children all moved (or a scrolled page) is laid out once.
    for (RectTransform*& rt : queued_) rt = LayoutTarget(*rt);
    for (size_t i = 0; i < queued_.size(); ++i) {
      RectTransform* t = queued_[i];
      // Only the first occurrence of a target passes: three moved children of one row queue the
      // same parent three times, and it is laid out once.
      if (t && std::find(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(i), t) ==
                   queued_.begin() + static_cast<std::ptrdiff_t>(i)) {
        LayoutQueued(*t);
      }
    }
  }
  queued_.clear();
  // Runs on every pass, as sorting order or enabled state may have changed without any layout
  // change.
  Sort();
}

void UISystem::LayoutQueued(RectTransform& rt) {
  RectTransform* target = &rt;
  // Only rects the whole walk would reach: under an enabled root canvas of this system.
  Canvas* top = nullptr;
  // Climbs to the very top and lets later finds overwrite earlier ones, so top ends as the
  // outermost registered canvas.
  for (Transform* t = target; t; t = t->parent()) {
    auto* r = ComponentCast<RectTransform>(t);
    Canvas* c = r ? r->parts().canvas : nullptr;
    if (c && std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) top = c;
  }
  if (!top || !top->isActiveAndEnabled() || !top->isRootCanvas()) return;
  // The root canvas's own rect was already set by UpdateRootRect in this pass.
  if (target != top->rectTransform()) target->ApplyLayout();
  LayoutTree(*target->gameObject());
}

// Works from the top down: the group arranges its children first, then each child is applied, then
// its own subtree, which depends on the child's size. Children without a rect transform are still
// descended into.
void UISystem::LayoutTree(GameObject& go) {
  if (auto* self = ComponentCast<RectTransform>(go.transform())) {
    HorizontalLayoutGroup* g = self->parts().layout;
    if (g && g->isActiveAndEnabled()) g->SetLayoutHorizontal();
  }
  for (Transform* child : go.transform()->children()) {
    GameObject& c = *child->gameObject();
    if (!c.activeSelf()) continue;
    if (auto* rt = ComponentCast<RectTransform>(child)) rt->ApplyLayout();
    LayoutTree(c);
  }
}

// Layout comes first because it also refreshes sorted_, which Draw iterates. Both share one layout
// pass.
void UISystem::OnRender() {
  if (canvases_.empty()) return;
  RectTransform::BeginLayoutPass();
  LayoutCanvases(false);
  if (graphics_ && graphics_->draws()) {
    graphics_->Begin(Screen::width(), Screen::height());
    Draw(*graphics_);
    graphics_->End();
  }
  RectTransform::EndLayoutPass();
}

void UISystem::Draw(UIGraphics& g) {
  for (Canvas* c : sorted_) {
    UIDrawContext ctx;
    ctx.graphics = &g;
    ctx.canvas = c;
    // Groups above a nested canvas still count; its own are applied by the walk.
    const Transform* up = c->transform()->parent();
    ctx.alpha = up ? CanvasGroup::Combined(*up->gameObject()).alpha : 1.0f;
    // A nested canvas converts world positions to the screen through its root canvas.
    if (!c->isRootCanvas()) ctx.canvas = c->rootCanvas();
    DrawTree(*c->gameObject(), ctx, true);
  }
}

// The context is passed by value, so alpha and clip gathered here reach the children but never the
// siblings.
void UISystem::DrawTree(GameObject& go, UIDrawContext ctx, bool isRoot) {
  if (!go.activeInHierarchy()) return;
  auto* rt = ComponentCast<RectTransform>(go.transform());
  if (!rt) return;  // only rect transforms take part in a canvas
  const UIParts& parts = rt->parts();
  // A nested canvas that overrides sorting is left to its own turn in sorted_; isRoot lets that
  // turn through.
  if (!isRoot && parts.canvas && parts.canvas->enabled() && parts.canvas->overrideSorting) return;
  if (CanvasGroup* grp = parts.group; grp && grp->isActiveAndEnabled()) {
    // 0.5 above and 0.5 here give 0.25, or 0.5 when the group ignores its parents.
    ctx.alpha = grp->ignoreParentGroups ? grp->alpha : ctx.alpha * grp->alpha;
  }
  if (ctx.alpha <= 0.0f) return;
  if (RectMask2D* mask = parts.mask; mask && mask->isActiveAndEnabled()) {
    const Rect r = ScreenRectOf(*rt, *ctx.canvas);
    // Nested masks can only narrow the clip. It is set before the graphic is drawn, so a mask also
    // cuts the graphic on its own object.
    ctx.clip = ctx.clipped ? Intersect(ctx.clip, r) : r;
    ctx.clipped = true;
  }
  if (Graphic* graphic = parts.graphic; graphic && graphic->enabled()) {
    // Clipped graphics wholly outside their mask (scrolled out of view) are skipped.
    const bool hidden = ctx.clipped && (ctx.clip.width <= 0 || ctx.clip.height <= 0 ||
                                        !Overlaps(ScreenRectOf(*rt, *ctx.canvas), ctx.clip));
    if (!hidden) {
      ctx.rect = rt;
      auto* modifier = go.GetComponent<IMeshModifier>();
      // A disabled modifier is dropped; one that is not a Behaviour has no switch and applies.
      if (auto* b = dynamic_cast<Behaviour*>(modifier); b && !b->enabled()) modifier = nullptr;
      if (modifier) {
        ModifiedGraphics modified(*ctx.graphics, *modifier, ctx);
        // Only this copy points at the wrapper, so the children below draw straight to the
        // backend, unmodified.
        UIDrawContext inner = ctx;
        inner.graphics = &modified;
        graphic->Populate(inner);
      } else {
        graphic->Populate(ctx);
      }
    }
  }
  for (Transform* child : go.transform()->children()) DrawTree(*child->gameObject(), ctx, false);
}

UISystem::Hit UISystem::Raycast(Vector2 p) const {
  // Goes backwards through the draw order, so the first canvas with a hit is the top-most one.
  for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
    Canvas* c = *it;
    // Checked again because sorted_ dates from the last layout and the canvas may have been
    // switched off since.
    if (!c->isActiveAndEnabled()) continue;
    const Canvas& space = c->isRootCanvas() ? *c : *c->rootCanvas();
    const Transform* up = c->transform()->parent();
    const bool blocks = up ? CanvasGroup::Combined(*up->gameObject()).blocksRaycasts : true;
    Graphic* hit = nullptr;
    RaycastTree(*c->gameObject(), p, space, blocks, false, Rect{}, true, hit);
    if (hit) return Hit{hit, c};
  }
  return Hit{};
}

void UISystem::RaycastTree(GameObject& go, Vector2 p, const Canvas& canvas, bool blocks, bool clipped,
                           Rect clip, bool isRoot, Graphic*& hit) const {
  if (!go.activeInHierarchy()) return;
  auto* rt = ComponentCast<RectTransform>(go.transform());
  if (!rt) return;
  const UIParts& parts = rt->parts();
  if (!isRoot && parts.canvas && parts.canvas->enabled() && parts.canvas->overrideSorting) return;
  if (CanvasGroup* grp = parts.group; grp && grp->isActiveAndEnabled()) {
    // A non-blocking group does not end the walk, as a group further down may ignore its parents
    // and block again.
    blocks = grp->ignoreParentGroups ? grp->blocksRaycasts : blocks && grp->blocksRaycasts;
  }
  if (RectMask2D* mask = parts.mask; mask && mask->isActiveAndEnabled()) {
    const Rect r = ScreenRectOf(*rt, canvas);
    clip = clipped ? Intersect(clip, r) : r;
    clipped = true;
  }
  if (clipped && !Inside(clip, p)) return;  // nothing below a mask catches points outside it
  if (Graphic* graphic = parts.graphic;
      blocks && graphic && graphic->enabled() && graphic->raycastTarget && graphic->Raycast(p, canvas)) {
    // Later graphics overwrite earlier ones. Children follow their parent and siblings go in
    // order, as in DrawTree, so the last match is the one drawn on top.
    hit = graphic;
  }
  for (Transform* child : go.transform()->children()) {
    RaycastTree(*child->gameObject(), p, canvas, blocks, clipped, clip, false, hit);
  }
}

}  // namespace Engine
