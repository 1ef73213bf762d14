#pragma once
// The shop's horizontal pager: a scroll view whose content snaps to whole pages once a swipe has
// slowed down, scrolls to a page that asks for focus, and tells every page each frame which page
// is selected.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace Frostline::App::Game::Shop {

class PageItem;

class ScrollRectEx : public Engine::ScrollRect {
 public:
  FL_FIELDS(content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
            horizontalScrollbar)

  static constexpr float Power = 12.0f;
  static constexpr float CorrectionVelocity = 200.0f;
  static constexpr float MinVelocity = 15.0f;

  int ClickIndex() const { return clickIndex_; }
  int SelectIndex() const { return selectIndex_; }
  float PageWidth() const { return width_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

  void OnBeginDrag(Engine::PointerEventData& e) override;
  void OnEndDrag(Engine::PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  int clickIndex_ = 0;
  float width_ = 0.0f;
  bool isDrag_ = false;
  int selectIndex_ = 0;
  std::vector<Engine::Ref<PageItem>> pages_;
  float referenceWidth_ = 640.0f;
};

}  // namespace Frostline::App::Game::Shop
