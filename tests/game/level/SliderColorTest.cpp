#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/platform/KeyBindings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecordingUIGraphics.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/actor/DragScreen.h"
#include "game/actor/PoseChanger.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/data/DataGame.h"
#include "game/level/SliderColor.h"
#include "game/shell/UIManager.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;
using Frostline::App::Presenter::SliderColor;
using Op = SliderColor::OperationType;

RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

GameObject* MakeRect(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
  auto* go = GameObject::CreateWithTransform<RectTransform>(name);
  go->transform()->SetParent(parent->transform(), false);
  RectTransform* rt = Rt(go);
  rt->anchorMin = rt->anchorMax = Vector2(0.5f);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return go;
}

// The in-level panel: a vertical bar (value 0 at the top) 400 units long at the right of the screen,
// its handle, three colour segments and the cursor; the screen-drag source sits on the panel.
class SliderColorTest : public FrostlineTest::GameFixture {
 protected:
  SliderColorTest() { GameController::GameMode = GameMode::Default; }
  ~SliderColorTest() override {
    GameController::GameMode = GameMode::Undefined;
    Screen::SetSize(640, 1136);
  }

  // Builds the panel on a screen `width` pixels wide (portrait, 640 x 1136 in proportion), then runs
  // frames until the controller has entered Top.
  void Build(int width = 640) {
    Screen::SetSize(width, width * 1136 / 640);
    UISystem::Install(world()).SetGraphics(&graphics_);
    game_ = GameController::Instance();
    ASSERT_NE(game_, nullptr);

    GameObject* canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.0f;
    canvas->AddComponent<Frostline::Touch::DragScreen>();
    panelObject_ = MakeRect("Panel", canvas, {240, 0}, {120, 600});
    GameObject* track = MakeRect("Track", panelObject_, {0, 0}, {40, 400});
    track->AddComponent<Image>();
    for (int i = 0; i < 3; ++i) {
      Image* seg = MakeRect("Segment", track, {0, 133.3f - 133.3f * static_cast<float>(i)}, {40, 133})
                       ->AddComponent<Image>();
      seg->raycastTarget = false;
      segments_.push_back(seg);
    }
    GameObject* area = MakeRect("Area", track, {0, 0}, {0, 0});
    Rt(area)->anchorMin = Vector2(0, 0);
    Rt(area)->anchorMax = Vector2(1, 1);
    GameObject* handle = MakeRect("Handle", area, {0, 0}, {0, 40});
    Rt(handle)->anchorMin.x = 0;
    Rt(handle)->anchorMax.x = 1;
    handle->AddComponent<Image>();
    slider_ = track->AddComponent<Slider>();
    slider_->direction = Slider::Direction::TopToBottom;
    slider_->handleRect = Rt(handle);
    GameObject* cursor = MakeRect("Cursor", panelObject_, {0, 0}, {60, 60});
    cursor->AddComponent<Image>()->raycastTarget = false;
    cursorGroup_ = cursor->AddComponent<CanvasGroup>();

    presenter_ = panelObject_->AddComponent<SliderColor>();
    presenter_->_DataGame = Assets::Load<Frostline::Data::DataGame>("DataGame", panelObject_);
    presenter_->_Cursor = cursor->transform();
    for (Image* seg : segments_) presenter_->_SliderColor.emplace_back(seg);
    game_->OnSliderObservable().Subscribe([this](float v) { sent_.push_back(v); }).AddTo(*presenter_);
    sent_.clear();
    Step(2);
    ASSERT_EQ(game_->Status(), GameStatus::Top);
  }

  // Screen point of the bar at value t (pixels on a 640-wide screen).
  static Vector2 Bar(float t) { return {320 + 240, 568 + 200 - 400 * t}; }

  // A screen drag: press at `from`, hold one frame, move by `dy` pixels over `frames` frames, release.
  void ScreenDrag(Vector2 from, float dx, float dy, int frames = 8) {
    Press(from);
    Step();
    Step();
    for (int i = 1; i <= frames; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(frames);
      MoveTo(from + Vector2(dx * f, dy * f));
      Step();
    }
    Release(from + Vector2(dx, dy));
    Step();
  }

  void Key(KeyCode k) {
    world().input().PushKeyDown(k);
    Step();
    world().input().PushKeyUp(k);
    Step();
  }

  RecordingUIGraphics graphics_;
  GameController* game_ = nullptr;
  GameObject* panelObject_ = nullptr;
  Slider* slider_ = nullptr;
  CanvasGroup* cursorGroup_ = nullptr;
  SliderColor* presenter_ = nullptr;
  std::vector<Image*> segments_;
  std::vector<float> sent_;
};

TEST_F(SliderColorTest, APressWithoutMovementSendsNothing) {
  Build();
  Press({200, 500});
  Step();
  EXPECT_EQ(presenter_->operation(), Op::Screen);  // the press frame already drags, by zero
  Step(5);  // held still: a drag of zero length
  Release({200, 500});
  Step();
  EXPECT_EQ(presenter_->operation(), Op::None);
  EXPECT_TRUE(sent_.empty());
  EXPECT_FLOAT_EQ(game_->Slider(), 0.5f);
  EXPECT_FLOAT_EQ(cursorGroup_->alpha, 0.0f);
}

TEST_F(SliderColorTest, ScreenDragsMoveTheValueVerticallyAndClamp) {
  struct Case {
    float dx, dy, expected;
  } cases[] = {
      {0, -100, 1.0f},    // down 100 units: 0.5 + 0.7, clamped
      {0, 72, 0.0f},      // up 72 units: 0.5 - 0.504, clamped
      {0, -50, 0.85f},    // down 50 units
      {0, 20, 0.36f},     // up 20 units
      {150, 0, 0.5f},     // sideways moves nothing
      {-80, -30, 0.71f},  // only the vertical part counts
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    // Back to 0.5 through the arrow keys' path: down twice reaches C from anywhere, up once is B.
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    Key(KeyCode::UpArrow);
    ASSERT_FLOAT_EQ(presenter_->value(), 0.5f);
    ScreenDrag({200, 600}, c.dx, c.dy);
    EXPECT_NEAR(game_->Slider(), c.expected, 1e-4f);
    EXPECT_NEAR(slider_->value(), c.expected, 1e-4f);  // the handle follows
    EXPECT_EQ(presenter_->operation(), Op::None);
  }
}

TEST_F(SliderColorTest, MovementInTheFrameAfterThePressCountsInFull) {
  Build();
  Press({200, 600});
  Step();
  MoveTo({200, 550});  // 50 units down at once
  Step();
  EXPECT_NEAR(game_->Slider(), 0.85f, 1e-4f);
  MoveTo({200, 540});
  Step();
  Release({200, 540});
  Step();
  EXPECT_NEAR(game_->Slider(), 0.92f, 1e-4f);
  EXPECT_EQ(presenter_->operation(), Op::None);
}

TEST_F(SliderColorTest, DragsAreMeasuredOnA640UnitWideScreen) {
  Build(1080);
  EXPECT_FLOAT_EQ(presenter_->rate() * 1080.0f, 640.0f);
  ScreenDrag({300, 1200}, 0, -60);  // 60 px = 35.56 units
  EXPECT_NEAR(game_->Slider(), 0.5f + 60.0f * 640.0f / 1080.0f * 0.007f, 1e-4f);
}

TEST_F(SliderColorTest, AHeldWidgetIgnoresScreenDragsAndFollowsTheFinger) {
  Build();
  Press(Bar(0.5f));  // on the handle: the value does not jump
  Step();
  EXPECT_EQ(presenter_->operation(), Op::Slider);
  EXPECT_TRUE(sent_.empty());
  // 100 px down the bar: the widget reads 0.75; a screen drag would have gone to 1.
  for (int i = 1; i <= 4; ++i) {
    MoveTo(Bar(0.5f) + Vector2(0, -25.0f * static_cast<float>(i)));
    Step();
    EXPECT_EQ(presenter_->operation(), Op::Slider);
  }
  EXPECT_NEAR(game_->Slider(), 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(cursorGroup_->alpha, 1.0f);
  Release(Bar(0.75f));
  Step();
  EXPECT_EQ(presenter_->operation(), Op::None);
  EXPECT_FLOAT_EQ(cursorGroup_->alpha, 0.0f);
  EXPECT_NEAR(presenter_->value(), 0.75f, 1e-4f);
}

TEST_F(SliderColorTest, ATapOnTheTrackAppliesTheTappedValueAtThePress) {
  Build();
  Press(Bar(0.9f));
  Step();
  EXPECT_NEAR(game_->Slider(), 0.9f, 1e-4f);
  EXPECT_EQ(presenter_->operation(), Op::Slider);
  EXPECT_FALSE(presenter_->reservedValue().has_value());
  EXPECT_FLOAT_EQ(cursorGroup_->alpha, 1.0f);
  Release(Bar(0.9f));
  Step();
  EXPECT_EQ(presenter_->operation(), Op::None);
  EXPECT_NEAR(presenter_->value(), 0.9f, 1e-4f);
  ASSERT_EQ(sent_.size(), 1u);
}

TEST_F(SliderColorTest, TheBarTakesThePoseSetColours) {
  game_ = GameController::Instance();
  ASSERT_NE(game_, nullptr);
  game_->PoseSet = 2;
  Build();
  const auto& colors = presenter_->_DataGame->Player.PoseSetColors.at(2).Array;
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(segments_[i]->color, colors.at(i)) << i;
}

TEST_F(SliderColorTest, ShownWhileUsableAndHiddenOtherwise) {
  struct Case {
    GameStatus status;
    bool overrideScene;
    float alpha;
  } cases[] = {
      {GameStatus::Play, false, 1},     {GameStatus::GameOver, false, 0}, {GameStatus::BonusWait, false, 1},
      {GameStatus::Complete, false, 0}, {GameStatus::Init, false, 1},     {GameStatus::Play, true, 0},
      {GameStatus::Top, false, 1},
  };
  Build();
  EXPECT_FLOAT_EQ(presenter_->alpha(), 1.0f);  // Top: usable before play
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    game_->IsOverrideScene = c.overrideScene;
    game_->SetStatus(GameStatus::Reset);
    game_->SetStatus(c.status);
    EXPECT_FLOAT_EQ(presenter_->alpha(), c.alpha);
  }
}

TEST_F(SliderColorTest, AHeldInterfaceControlKeepsScreenDragsAway) {
  Build();
  auto* ui = Frostline::Instance::ui();
  ASSERT_NE(ui, nullptr);
  ui->SetIsOperation(true);
  ScreenDrag({200, 600}, 0, -30);
  EXPECT_FLOAT_EQ(game_->Slider(), 0.5f);
  ui->SetIsOperation(false);
  ScreenDrag({200, 600}, 0, -30);
  EXPECT_NEAR(game_->Slider(), 0.71f, 1e-4f);
}

TEST_F(SliderColorTest, HiddenAndDeafFromTheGoalJump) {
  GameObject* skater = GameObject::Create("Skater");
  skater->SetTag("Player");
  auto* hub = skater->AddComponent<Frostline::App::Game::Actor::Provider>();
  Build();
  game_->SetStatus(GameStatus::Play);
  hub->SetAction(Frostline::App::Game::Actor::Action::Move);
  EXPECT_FLOAT_EQ(presenter_->alpha(), 1.0f);
  hub->SetAction(Frostline::App::Game::Actor::Action::GoalJump);
  EXPECT_FLOAT_EQ(presenter_->alpha(), 0.0f);
  ScreenDrag({200, 600}, 0, -30);
  EXPECT_FLOAT_EQ(game_->Slider(), 0.5f);
}

TEST_F(SliderColorTest, OnTheTitleScreenTheBarIsUsableAndOutsidePlayItIsNot) {
  Build();
  ScreenDrag({200, 600}, 0, -30);  // Top
  EXPECT_NEAR(game_->Slider(), 0.71f, 1e-4f);
  game_->SetStatus(GameStatus::GameOver);
  ScreenDrag({200, 600}, 0, -30);
  Press(Bar(0.1f));
  Step();
  Release(Bar(0.1f));
  Step();
  world().input().PushKeyDown(KeyCode::UpArrow);
  Step();
  EXPECT_NEAR(game_->Slider(), 0.71f, 1e-4f);
}

TEST_F(SliderColorTest, WheelAndArrowKeysMoveTheValueLikeADrag) {
  Build();
  Key(KeyCode::DownArrow);  // B to C
  EXPECT_FLOAT_EQ(game_->Slider(), 1.0f);
  Key(KeyCode::DownArrow);  // stays at the end
  EXPECT_FLOAT_EQ(game_->Slider(), 1.0f);
  Key(KeyCode::UpArrow);
  EXPECT_FLOAT_EQ(game_->Slider(), 0.5f);
  Key(KeyCode::UpArrow);
  EXPECT_FLOAT_EQ(game_->Slider(), 0.0f);
  EXPECT_FLOAT_EQ(slider_->value(), 0.0f);
  world().input().PushScroll(-2.0f);  // towards the player: down the bar
  Step();
  EXPECT_NEAR(game_->Slider(), 2 * 20 * 0.007f, 1e-5f);
  // A screen drag continues from the value the keys left.
  ScreenDrag({200, 600}, 0, -10);
  EXPECT_NEAR(game_->Slider(), 0.28f + 0.07f, 1e-4f);
}

// Every key and controller input that moves the bar, from the middle pose: the pose keys step to the
// next pose's centre, the stick and the triggers drag the handle for as long as they are held (the
// whole bar in half a second at full deflection, nothing inside the dead zone).
TEST_F(SliderColorTest, KeysAndControllerInputsMoveTheValueAsADragWould) {
  Build();
  struct Case {
    const char* name;
    KeyCode key;        // pressed and released, or None
    InputAxis axis;     // held for `frames` frames at `value`, when no key
    float value;
    int frames;
    float expected;
  };
  const Case cases[] = {
      {"d-pad down", KeyCode::PadDown, InputAxis::Max, 0, 0, 1.0f},
      {"d-pad up", KeyCode::PadUp, InputAxis::Max, 0, 0, 0.0f},
      {"stick full up, 0.1 s", KeyCode::None, InputAxis::PadLeftY, 1.0f, 6, 0.5f - 0.2f},
      {"stick half down, 0.1 s", KeyCode::None, InputAxis::PadLeftY, -0.6f, 6, 0.5f + 0.1f},
      {"stick in the dead zone", KeyCode::None, InputAxis::PadLeftY, 0.15f, 30, 0.5f},
      {"left trigger: up the bar", KeyCode::None, InputAxis::PadTriggerLeft, 1.0f, 6, 0.5f - 0.2f},
      {"right trigger: down the bar", KeyCode::None, InputAxis::PadTriggerRight, 1.0f, 6, 0.5f + 0.2f},
      {"stick up for long: stops at the top", KeyCode::None, InputAxis::PadLeftY, 1.0f, 60, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Key(KeyCode::UpArrow);  // back to the middle pose from either end
    Key(KeyCode::UpArrow);
    Key(KeyCode::DownArrow);
    ASSERT_FLOAT_EQ(game_->Slider(), 0.5f);
    if (c.key != KeyCode::None) {
      Key(c.key);
    } else {
      world().input().PushAxis(c.axis, c.value);
      Step(c.frames);
      world().input().PushAxis(c.axis, 0.0f);  // let go: the value stays where it was dragged
      Step(3);
    }
    EXPECT_NEAR(game_->Slider(), c.expected, 1e-4f);
  }
  // A rebinding reaches the bar: S steps down, the arrow no longer does.
  Engine::KeyBindings::Set(Engine::KeyAction::PoseDown, {KeyCode::S});
  Key(KeyCode::S);
  EXPECT_FLOAT_EQ(game_->Slider(), 0.5f);
  Key(KeyCode::DownArrow);
  EXPECT_FLOAT_EQ(game_->Slider(), 0.5f);
  Engine::KeyBindings::Reset();
}

}  // namespace

namespace {

// The shipped panel on a canvas: a drag anywhere and a tap on its bar reach the controller.
class SliderPanelContentTest : public FrostlineTest::GameFixture {};

TEST_F(SliderPanelContentTest, TheShippedPanelDrivesTheSlider) {
  Screen::SetSize(640, 1136);
  RecordingUIGraphics graphics;
  UISystem::Install(world()).SetGraphics(&graphics);
  GameController::GameMode = GameMode::Default;
  GameController* game = GameController::Instance();
  ASSERT_NE(game, nullptr);
  GameObject* canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.0f;
  auto tpl = Assets::Load<Prefab>("Assets/Prefabs/UI/SliderPanel.prefab", canvas);
  ASSERT_NE(tpl, nullptr);
  GameObject* panel = Instantiate(*tpl, canvas->transform(), false);
  Step(2);
  ASSERT_EQ(game->Status(), GameStatus::Top);
  auto* presenter = panel->GetComponent<SliderColor>();
  ASSERT_NE(presenter, nullptr);
  EXPECT_EQ(presenter->_SliderColor.size(), 3u);
  EXPECT_EQ(presenter->_SliderColor[0]->color, presenter->_DataGame->Player.PoseSetColors.at(0).Array.at(0));

  // A screen drag of 50 px down on the left of the screen.
  Press({150, 600});
  Step(2);
  for (int i = 1; i <= 5; ++i) {
    MoveTo({150, 600 - 10.0f * static_cast<float>(i)});
    Step();
  }
  Release({150, 550});
  Step();
  EXPECT_NEAR(game->Slider(), 0.85f, 1e-4f);

  // A tap near the top of the bar picks A.
  Canvas::ForceUpdateCanvases();
  auto* bar = dynamic_cast<RectTransform*>(panel->transform()->Find("Bar"));
  ASSERT_NE(bar, nullptr);
  const Vector2 top =
      RectTransformUtility::WorldToScreenPoint(nullptr, bar->TransformPoint(Vector3(0, 230, 0)));
  Press(top);
  Step();
  Release(top);
  Step();
  EXPECT_LT(game->Slider(), 0.1f);

  // Each colour segment spans exactly the values that give its pose: a handle inside the pink
  // stretch of the bar makes pose A, not B. The bar runs top to bottom, so value v is at 1 - v.
  for (int i = 0; i <= 100; ++i) {
    const float v = static_cast<float>(i) / 100.0f;
    int drawn = -1;
    for (size_t k = 0; k < presenter->_SliderColor.size(); ++k) {
      const auto* seg = dynamic_cast<const RectTransform*>(presenter->_SliderColor[k]->transform());
      if (1.0f - v >= seg->anchorMin.y && 1.0f - v <= seg->anchorMax.y) drawn = static_cast<int>(k);
    }
    if (v == 0.25f || v == 0.75f) continue;  // a boundary belongs to both
    EXPECT_EQ(drawn, static_cast<int>(Frostline::App::Game::Actor::PoseChanger::PoseOf(v, 3))) << v;
  }
  GameController::GameMode = GameMode::Undefined;
}

}  // namespace
