// Scroll views: dragging, inertia that settles, elastic edges, drag events and cancelled clicks.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using namespace Engine;
using FrostlineTest::UIFixture;

namespace {

// Drives a horizontal scroll view with simulated pointer input and checks where its content ends
// up. SetUp builds the view, the content and the drag counters; the tests then move the pointer or
// a scrollbar, step frames and read the content's anchoredPosition. Its x runs from 0 on the first
// page to 640 - 1920 = -1280 on the last.
class ScrollRectTest : public UIFixture {
 protected:
  // A 640-wide view over content three pages wide, its left edge at the view's left edge.
  void SetUp() override {
    GameObject* canvas = MakeCanvas();
    view = MakeImage("view", canvas, {0, 0}, {640, 400});
    view->gameObject()->AddComponent<RectMask2D>();
    GameObject* c = MakeRect("content", view->gameObject(), {0, 0}, {1920, 400}, {0, 0.5f});
    // MakeRect centres the pivot; with it on the left edge, anchoredPosition.x is the gap between
    // the content's and the view's left edges, so 0 means flush.
    Rt(c)->pivot = Vector2(0, 0.5f);
    content = Rt(c);
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->onBeginDrag.AddListener([this](PointerEventData&) { ++begins; });
    scroll->onEndDrag.AddListener([this](PointerEventData&) { ++ends; });
    Step();
  }

  Image* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  int begins = 0, ends = 0;
};

TEST_F(ScrollRectTest, FlickKeepsMovingThenSettles) {
  Drag({500, 568}, {300, 568}, 4);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  const float released = content->anchoredPosition.x;
  EXPECT_LT(released, -150.0f);
  EXPECT_LT(scroll->velocity.x, -1000.0f);

  Step(10);
  const float coasting = content->anchoredPosition.x;
  EXPECT_LT(coasting, released);  // inertia carries it on
  StepSeconds(6);
  // Exactly zero, not just small: any leftover speed could still shift the content during the 30
  // frames compared below.
  EXPECT_EQ(scroll->velocity.x, 0.0f);
  const float settled = content->anchoredPosition.x;
  Step(30);
  EXPECT_EQ(content->anchoredPosition.x, settled);
  EXPECT_LE(settled, 0.0f);
  EXPECT_GE(settled, -1280.0f);
}

TEST_F(ScrollRectTest, PulledPastAnEdgeItSpringsBack) {
  Press({100, 568});
  Step();
  for (int i = 1; i <= 5; ++i) {
    MoveTo({100.0f + 60.0f * i, 568});
    Step();
  }
  // Rubber-banded: it moves less than the finger did.
  EXPECT_GT(content->anchoredPosition.x, 0.0f);
  EXPECT_LT(content->anchoredPosition.x, 300.0f - 10.0f);
  Release({400, 568});
  Step();
  StepSeconds(2);
  EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.01f);
  EXPECT_EQ(scroll->velocity.x, 0.0f);

  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag({100, 568}, {400, 568}, 5);
  EXPECT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(ScrollRectTest, DraggingOverAButtonScrollsInsteadOfClicking) {
  // Anchored to the content's centre, 960 from its left edge, so -860 puts the page's centre at
  // 100 and its 200 width over screen x 0 to 200.
  Image* img = MakeImage("page", content->gameObject(), {-860, 0}, {200, 200});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Step();
  EXPECT_FLOAT_EQ(Drawn("page").x, 0.0f);
  const Vector2 onButton(100, 568);
  Tap(onButton);
  EXPECT_EQ(clicks, 1);
  Drag(onButton, onButton - Vector2(6, 0), 3);  // under the drag threshold: still a click
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(begins, 0);
  EXPECT_EQ(content->anchoredPosition.x, 0.0f);
  // The pointer ends at x 20, still over the button, so it is the drag that cancels the click, not
  // leaving the button.
  Drag(onButton, onButton - Vector2(80, 0), 4);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(begins, 1);
  EXPECT_FALSE(button->isPressed());
}

TEST_F(ScrollRectTest, ScrollbarFollowsTheContentAndDrivesIt) {
  GameObject* bar = MakeRect("bar", view->gameObject(), {0, -190}, {640, 20});
  GameObject* handle = MakeRect("handle", bar, {0, 0}, {0, 0});
  Rt(handle)->anchorMin = Vector2(0, 0);
  Rt(handle)->anchorMax = Vector2(1, 1);
  auto* scrollbar = bar->AddComponent<Scrollbar>();
  scrollbar->handleRect = Rt(handle);
  scroll->horizontalScrollbar = scrollbar;
  // The scroll was already enabled in SetUp, before it had a bar; switching it off and on repeats
  // the enabling with the bar assigned.
  scroll->SetEnabled(false);
  scroll->SetEnabled(true);
  Step();
  EXPECT_NEAR(scrollbar->size(), 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(scrollbar->value(), 0.0f, 1e-4f);
  scrollbar->SetValue(1.0f);
  // No Step in between: setting the value has to move the content at once.
  EXPECT_NEAR(content->anchoredPosition.x, -1280.0f, 0.01f);
  content->SetAnchoredPosition({-640, 0});
  Step();
  EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-4f);
  Step();  // the handle is laid out where the value puts it: the middle third of the bar
  EXPECT_NEAR(Rt(handle)->position().x, Rt(bar)->position().x, 0.5f);
}

}  // namespace
