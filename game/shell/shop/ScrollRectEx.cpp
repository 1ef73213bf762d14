/*
 * Makes a scroll view settle on whole pages. Start collects the pages and measures the distance
 * between them; Update picks a target page, eases the content towards it and reports it to every
 * page; LateUpdate mirrors the position on the scrollbar. A page's focus request only sets
 * clickIndex_, and Update does the moving.
 */
#include "game/shell/shop/ScrollRectEx.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Scrollbar.h"
#include "game/shell/shop/PageItem.h"

FL_TYPE(Frostline::App::Game::Shop::ScrollRectEx)

namespace Frostline::App::Game::Shop {

namespace {
// Equal ends give 0 instead of a division by zero, which happens when there is a single page.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : std::clamp((v - a) / (b - a), 0.0f, 1.0f); }
}  // namespace

void ScrollRectEx::Start() {
  Engine::RectTransform* c = content.Get();
  if (!c) return;
  for (PageItem* page : c->gameObject()->GetComponentsInChildren<PageItem>(true)) pages_.emplace_back(page);
  clickIndex_ = 0;
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i]->FirstCursor) {
      clickIndex_ = static_cast<int>(i);
      break;
    }
  }
  selectIndex_ = 0;
  auto* layout = c->gameObject()->GetComponentInChildren<Engine::HorizontalLayoutGroup>(true);
  const float spacing = layout ? layout->spacing : 0.0f;
  if (!pages_.empty()) {
    // width_ is the step from one page to the next, gap included, taken from the first page; the
    // paging arithmetic assumes all pages are equally wide.
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(pages_[0]->transform())) width_ = rt->rect().width + spacing;
  }
  c->SetAnchoredPosition({-(width_ * static_cast<float>(clickIndex_)), c->anchoredPosition.y});

  for (auto& ref : pages_) {
    ref->OnFocusObservable().Subscribe([this](int index) { clickIndex_ = index; }).AddTo(*this);
  }

  // The child "Content" spans every page, so the scroll view's bounds hold them all.
  if (Engine::Transform* holder = transform()->Find("Content")) {
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(holder)) {
      auto* group = rt->gameObject()->GetComponent<Engine::HorizontalLayoutGroup>();
      float w = 0.0f;
      for (Engine::Transform* child : rt->children()) {
        if (auto* crt = dynamic_cast<Engine::RectTransform*>(child)) w += crt->rect().width;
      }
      const int n = rt->childCount();
      // Four children 300 wide with spacing 20 and padding 10 on each side give 1200 + 60 + 20 =
      // 1280.
      if (group) w += group->spacing * static_cast<float>(std::max(0, n - 1)) + group->padding.left + group->padding.right;
      rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, w);
    }
  }
  if (auto* scaler = GetComponentInParent<Engine::CanvasScaler>()) referenceWidth_ = scaler->referenceResolution.x;
  if (Engine::Scrollbar* bar = horizontalScrollbar.Get()) {
    const float n = static_cast<float>(pages_.size());
    const float r = referenceWidth_;
    bar->SetSize(r / (spacing * std::max(0.0f, n - 1.0f) + r + width_ * n));
  }
}

void ScrollRectEx::OnBeginDrag(Engine::PointerEventData& e) {
  isDrag_ = true;
  Engine::ScrollRect::OnBeginDrag(e);
}

void ScrollRectEx::OnEndDrag(Engine::PointerEventData& e) {
  isDrag_ = false;
  Engine::ScrollRect::OnEndDrag(e);
}

void ScrollRectEx::Update() {
  Engine::RectTransform* c = content.Get();
  if (!c || pages_.empty() || width_ <= 0.0f) return;
  const float position = c->anchoredPosition.x;
  const int n = static_cast<int>(pages_.size());
  // A requested page wins until it is reached; otherwise the nearest one is taken. With width_
  // 300, position -430 gives page 1 and -460 gives page 2.
  const int t = clickIndex_ >= 0 ? clickIndex_ : static_cast<int>(std::lround(std::abs(position / width_)));
  // A drag or a fast fling is left alone; correction starts once the speed has dropped.
  if (!isDrag_ && std::abs(velocity.x) < CorrectionVelocity) {
    const float target = -(width_ * static_cast<float>(t));
    float x = position;
    // MinVelocity is compared with a distance here: this close, the content snaps to the page and
    // the request is cleared to -1, so the next drag can choose freely.
    if (std::abs(position - target) <= MinVelocity) {
      StopMovement();
      x = target;
      clickIndex_ = -1;
      selectIndex_ = t;
    } else {
      // Each frame covers a share of the remaining distance, so the motion slows near the page.
      // The result is held between the first and last page: 0 to -900 for four pages of 300.
      x = position + (target - position) * Engine::Time::unscaledDeltaTime() * Power;
      if (x >= 0.0f) {
        x = 0.0f;
        StopMovement();
      } else if (x <= width_ * static_cast<float>(1 - n)) {
        x = width_ * static_cast<float>(1 - n);
        StopMovement();
      }
    }
    if (x != position) c->SetAnchoredPosition({x, c->anchoredPosition.y});
  }
  // Sent every frame, even during a drag, so pages follow t before selectIndex_ settles.
  for (auto& page : pages_) {
    if (PageItem* p = page.Get()) p->OnSelecting(t);
  }
}

void ScrollRectEx::LateUpdate() {
  Engine::ScrollRect::LateUpdate();
  Engine::RectTransform* c = content.Get();
  Engine::Scrollbar* bar = horizontalScrollbar.Get();
  if (!c || !bar || pages_.empty()) return;
  // Four pages of 300 at position -450 give 450 / 900 = 0.5. No notification is sent, so the bar's
  // listeners do not take this for the player's input.
  bar->SetValueWithoutNotify(
      InverseLerp(0.0f, width_ * static_cast<float>(pages_.size() - 1), std::abs(c->anchoredPosition.x)));
}

}  // namespace Frostline::App::Game::Shop
