// Pointer routing: top-most target, canvas groups, clicks, touch-guard handlers and sliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"

using namespace Engine;
using FrostlineTest::UIFixture;

namespace {

class EventSystemTest : public UIFixture {};

const Vector2 kCentre{320, 568};

TEST_F(EventSystemTest, TopMostTargetWinsByCanvasOrderThenHierarchy) {
  GameObject* high = MakeCanvas(10);  // created first, drawn last
  GameObject* low = MakeCanvas(0);
  Image* back = MakeImage("back", low, {0, 0}, {400, 400});
  Image* front = MakeImage("front", low, {50, 0}, {100, 100});
  Image* nested = MakeImage("nested", back->gameObject(), {-100, 0}, {100, 100});
  Image* overlay = MakeImage("overlay", high, {0, 150}, {100, 100});
  (void)front;

  EXPECT_EQ(HitAt(kCentre + Vector2(50, 0)), front->gameObject());     // later sibling over earlier
  EXPECT_EQ(HitAt(kCentre + Vector2(-100, 0)), nested->gameObject());  // child over parent
  EXPECT_EQ(HitAt(kCentre + Vector2(0, 150)), overlay->gameObject());  // higher canvas first
  EXPECT_EQ(HitAt(kCentre + Vector2(-150, 150)), back->gameObject());
  EXPECT_EQ(HitAt(kCentre + Vector2(300, 0)), nullptr);

  nested->raycastTarget = false;  // lets the point through to what is below
  EXPECT_EQ(HitAt(kCentre + Vector2(-100, 0)), back->gameObject());
  overlay->gameObject()->SetActive(false);
  EXPECT_EQ(HitAt(kCentre + Vector2(0, 150)), back->gameObject());
  Object::DestroyImmediate(front);  // the object stays, its graphic is gone
  EXPECT_EQ(HitAt(kCentre + Vector2(50, 0)), back->gameObject());

  // A nested canvas with its own sorting order rises above its parent's siblings.
  GameObject* nestedCanvas = MakeRect("nestedCanvas", back->gameObject(), {150, 150}, {10, 10});
  auto* own = nestedCanvas->AddComponent<Canvas>();
  MakeImage("raised", nestedCanvas, {0, 0}, {100, 100});
  MakeImage("sibling", low, {150, 150}, {100, 100});
  EXPECT_EQ(HitAt(kCentre + Vector2(150, 150))->name(), "sibling");
  own->overrideSorting = true;
  own->sortingOrder = 1;
  EXPECT_EQ(HitAt(kCentre + Vector2(150, 150))->name(), "raised");
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsHidesItsSubtree) {
  GameObject* canvas = MakeCanvas();
  Image* back = MakeImage("back", canvas, {0, 0}, {400, 400});
  Image* panel = MakeImage("panel", canvas, {0, 0}, {200, 200});
  Image* inner = MakeImage("inner", panel->gameObject(), {0, 0}, {50, 50});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  EXPECT_EQ(HitAt(kCentre), inner->gameObject());
  group->blocksRaycasts = false;
  EXPECT_EQ(HitAt(kCentre), back->gameObject());
  // A nested group cannot switch raycasts back on, unless it ignores its parents.
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  EXPECT_EQ(HitAt(kCentre), back->gameObject());
  innerGroup->ignoreParentGroups = true;
  EXPECT_EQ(HitAt(kCentre), inner->gameObject());
  group->SetEnabled(false);
  innerGroup->ignoreParentGroups = false;
  EXPECT_EQ(HitAt(kCentre), inner->gameObject());
}

TEST_F(EventSystemTest, MaskClipsHitsOutsideIt) {
  GameObject* canvas = MakeCanvas();
  Image* back = MakeImage("back", canvas, {0, 0}, {600, 600});
  GameObject* view = MakeRect("view", canvas, {0, 0}, {100, 100});
  view->AddComponent<RectMask2D>();
  Image* wide = MakeImage("wide", view, {0, 0}, {400, 50});
  EXPECT_EQ(HitAt(kCentre + Vector2(40, 0)), wide->gameObject());
  EXPECT_EQ(HitAt(kCentre + Vector2(150, 0)), back->gameObject());
  Step();
  const int i = graphics.Find("wide");
  ASSERT_GE(i, 0);
  EXPECT_TRUE(graphics[static_cast<size_t>(i)].clipped);
  EXPECT_FLOAT_EQ(graphics[static_cast<size_t>(i)].clip.width, 100);
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenReleasedOverIt) {
  GameObject* canvas = MakeCanvas();
  Image* img = MakeImage("button", canvas, {0, 0}, {200, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Step();

  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  Drag(kCentre, kCentre + Vector2(300, 0), 3);  // slid off before the release
  EXPECT_EQ(clicks, 1);
  Drag(kCentre + Vector2(0, 300), kCentre, 3);  // pressed elsewhere, released over it
  EXPECT_EQ(clicks, 1);
  Drag(kCentre, kCentre + Vector2(30, 0), 3);  // moved but stayed over it
  EXPECT_EQ(clicks, 2);

  // Pressed colour while held, disabled colour when not interactable (also through a group).
  Press(kCentre);
  Step();
  EXPECT_EQ(img->tint(), button->colors.pressedColor);
  Release(kCentre);
  Step();
  EXPECT_EQ(img->tint(), button->colors.normalColor);
  EXPECT_EQ(clicks, 3);
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(img->tint(), button->colors.disabledColor);
  group->interactable = true;
  button->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, RunTimeHandlersAndPointerOverUi) {
  GameObject* canvas = MakeCanvas();
  Image* guard = MakeImage("guard", canvas, {0, -400}, {640, 200});
  Image* child = MakeImage("child", guard->gameObject(), {0, 0}, {50, 50});
  std::vector<std::string> log;
  EventTrigger& t = EventTrigger::On(*guard->gameObject());
  t.AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { log.push_back("down"); });
  t.AddListener(EventTriggerType::PointerUp, [&](PointerEventData& e) {
    log.push_back(e.pointerPress.Get() == guard->gameObject() ? "up" : "up?");
  });
  Step();

  const Vector2 onChild = kCentre + Vector2(0, -400);
  Press(onChild);  // bubbles from the child to the first object with a handler
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  Release(onChild);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  (void)child;

  MoveTo(kCentre);
  Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  Tap(kCentre);
  EXPECT_EQ(log.size(), 2u);
}

// A horizontal or vertical slider 400 long centred on the screen, its handle 40 wide.
struct SliderRig {
  Slider* slider;
  bool horizontal() const {
    return slider->direction == Slider::Direction::LeftToRight ||
           slider->direction == Slider::Direction::RightToLeft;
  }
  // Screen point where the handle sits at value t (beyond 0..1: past the ends).
  Vector2 at(float t) const {
    const bool reversed = slider->direction == Slider::Direction::RightToLeft ||
                          slider->direction == Slider::Direction::TopToBottom;
    const float along = -200 + 400 * (reversed ? 1 - t : t);
    return kCentre + (horizontal() ? Vector2(along, 0) : Vector2(0, along));
  }
};

class SliderTest : public UIFixture, public testing::WithParamInterface<Slider::Direction> {
 protected:
  SliderRig Build() {
    GameObject* canvas = MakeCanvas();
    const bool h =
        GetParam() == Slider::Direction::LeftToRight || GetParam() == Slider::Direction::RightToLeft;
    Image* bg = MakeImage("track", canvas, {0, 0}, h ? Vector2(400, 40) : Vector2(40, 400));
    GameObject* area = MakeRect("area", bg->gameObject(), {0, 0}, {0, 0});
    Rt(area)->anchorMin = Vector2(0, 0);
    Rt(area)->anchorMax = Vector2(1, 1);
    Image* handle = MakeImage("handle", area, {0, 0}, h ? Vector2(40, 0) : Vector2(0, 40));
    auto* s = bg->gameObject()->AddComponent<Slider>();
    s->direction = GetParam();
    s->handleRect = Rt(handle->gameObject());
    const int other = h ? 1 : 0;
    Rt(handle->gameObject())->anchorMin[other] = 0;
    Rt(handle->gameObject())->anchorMax[other] = 1;
    s->SetValueWithoutNotify(0.5f);
    Step();
    return SliderRig{s};
  }
};

TEST_P(SliderTest, DraggedFromTheMiddleToBothEnds) {
  SliderRig rig = Build();
  std::vector<float> changes;
  rig.slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  // Grab the handle a little off its centre: the value does not jump at the press.
  Press(rig.at(0.52f));
  Step();
  EXPECT_FLOAT_EQ(rig.slider->value(), 0.5f);
  EXPECT_TRUE(changes.empty());
  for (float t : {0.6f, 0.8f, 1.0f, 1.3f}) {
    MoveTo(rig.at(t));
    Step();
  }
  Release(rig.at(1.3f));
  Step();
  EXPECT_FLOAT_EQ(rig.slider->value(), 1.0f);
  EXPECT_NEAR(changes.front(), 0.58f, 1e-4f);

  Step();  // the handle follows the value
  Drag(rig.at(1.0f), rig.at(-0.5f), 6);
  EXPECT_FLOAT_EQ(rig.slider->value(), 0.0f);
  EXPECT_FLOAT_EQ(changes.back(), 0.0f);
}

TEST_P(SliderTest, PressOnTheTrackJumpsBeforeOtherPressHandlers) {
  SliderRig rig = Build();
  std::vector<std::string> order;
  rig.slider->onValueChanged.AddListener([&](float v) { order.push_back("value " + std::to_string(v)); });
  EventTrigger::On(*rig.slider->gameObject())
      .AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { order.push_back("down"); });
  Press(rig.at(0.25f));
  Step();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "value " + std::to_string(0.25f));
  EXPECT_EQ(order[1], "down");
  // Moving drags at once, with no threshold.
  MoveTo(rig.at(0.27f));
  Step();
  EXPECT_NEAR(rig.slider->value(), 0.27f, 1e-5f);
  Release(rig.at(0.27f));
  Step();
  rig.slider->interactable = false;
  Tap(rig.at(0.9f));
  EXPECT_NEAR(rig.slider->value(), 0.27f, 1e-5f);
}

// Code sets the value (keys, a wheel, a saved pose) with no pointer on the slider: the handle must
// still move there by the next frame.
TEST_P(SliderTest, HandleFollowsAValueSetByCode) {
  SliderRig rig = Build();
  for (float t : {1.0f, 0.0f, 0.75f}) {
    rig.slider->SetValueWithoutNotify(t);
    Step();
    const Vector2 handle =
        RectTransformUtility::WorldToScreenPoint(nullptr, rig.slider->handleRect.Get()->position());
    EXPECT_NEAR(handle.x, rig.at(t).x, 0.5f) << t;
    EXPECT_NEAR(handle.y, rig.at(t).y, 0.5f) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, SliderTest,
                         testing::Values(Slider::Direction::LeftToRight, Slider::Direction::RightToLeft,
                                         Slider::Direction::BottomToTop, Slider::Direction::TopToBottom));

}  // namespace
