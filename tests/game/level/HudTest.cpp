// The in-level display on its shipped prefab: the fever gauge, the heart gauge, and the display's
// visibility and retry button in the stage scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ItemTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/actor/Action.h"
#include "game/core/SaveManager.h"
#include "game/core/TextData.h"
#include "game/core/data/DataGame.h"
#include "game/core/scene/Stage.h"
#include "game/level/presenter/Fever.h"
#include "game/level/presenter/HeartGauge.h"
#include "game/level/presenter/Hud.h"

namespace FrostlineTest {
namespace {

using Engine::GameObject;
using Frostline::App::GameEvent;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Presenter::Fever;
using Frostline::App::Presenter::HeartGauge;
using Frostline::App::Presenter::Hud;

// The HUD prefab under a canvas, with a skater whose game data asks 5 poses for a fever of 10 s.
class HudPrefabTest : public ItemFixture {
 protected:
  // Order matters here: hub_ exists only once ItemFixture::SetUp has run, and the game data is
  // attached before the prefab wakes. A failed ASSERT ends SetUp, and gtest then skips the test
  // body, so the tests can use fever_ and gauge_ without checking them again.
  void SetUp() override {
    // Laid out as on a device, so the shake's direct position writes meet the layout pass.
    Engine::UISystem::Install(world());
    ItemFixture::SetUp();
    auto data = std::make_shared<Frostline::Data::DataGame>();
    // These two values are the gauges' denominators: 3 successful poses fill 3/5 = 0.6, and 5 s of
    // fever left is 5/10 of the scale.
    data->Player.SpinNum = 5;
    data->Player.SpinTimer = 10.0f;
    hub_->_DataGame = data;

    GameObject* canvas = GameObject::CreateWithTransform<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto prefab = Engine::Assets::Load<Engine::Prefab>("Assets/Prefabs/UI/Hud.prefab", canvas);
    ASSERT_NE(prefab, nullptr);
    hud_ = Engine::Instantiate(*prefab, canvas->transform());
    fever_ = hud_->GetComponentInChildren<Fever>();
    gauge_ = hud_->GetComponentInChildren<HeartGauge>();
    ASSERT_NE(fever_, nullptr);
    ASSERT_NE(gauge_, nullptr);
    Step(1);
  }
  float Fill(const Engine::Ref<Engine::Slider>& s) const { return s->value(); }
  // Reads the object's own switch, so a hidden parent does not change the answer.
  static bool Shown(const Engine::Component* c) { return c->gameObject()->activeSelf(); }
  float GaugeValue() const { return gauge_->GetComponent<Engine::Slider>()->value(); }

  GameObject* hud_ = nullptr;
  Fever* fever_ = nullptr;
  HeartGauge* gauge_ = nullptr;
};

// Outside a fever the gauge shows PoseSuccessCount / SpinNum, without a sliver: 0 poses is exactly
// 0. A rise is tweened, a drop to 0 is not.
TEST_F(HudPrefabTest, FeverProgressTweensToTheShareOfNeededPoses) {
  EXPECT_FLOAT_EQ(Fill(fever_->_SliderHeart), 0.0f);
  EXPECT_TRUE(Shown(fever_->_TextLogo2.Get()));
  EXPECT_FALSE(Shown(fever_->_TextLogo.Get()));
  EXPECT_FALSE(fever_->_TextDebug->enabled());

  data_->PoseSuccessCount = 3;
  // 0.15 s lands inside the tween, so the value must be strictly on its way; after 0.4 s in all it
  // must have arrived at 3/5.
  StepSeconds(0.15);
  EXPECT_GT(Fill(fever_->_SliderHeart), 0.1f);
  EXPECT_LT(Fill(fever_->_SliderHeart), 0.5f);
  StepSeconds(0.25);
  EXPECT_NEAR(Fill(fever_->_SliderHeart), 0.6f, 1e-5f);

  // A new count mid-tween starts from where the gauge stands.
  data_->PoseSuccessCount = 4;
  // Three frames are enough to leave 3/5 but not to reach 4/5, so a jump in either direction fails
  // the bounds below.
  Step(3);
  const float mid = Fill(fever_->_SliderHeart);
  EXPECT_GT(mid, 0.6f);
  EXPECT_LT(mid, 0.8f);
  StepSeconds(0.4);
  EXPECT_NEAR(Fill(fever_->_SliderHeart), 0.8f, 1e-5f);

  // The end of a fever drops the count to 0: the gauge empties at once.
  data_->PoseSuccessCount = 0;
  // A single frame leaves no time for a tween, so exactly 0 here proves the direct write.
  Step(1);
  EXPECT_FLOAT_EQ(Fill(fever_->_SliderHeart), 0.0f);
}

// Both fever sliders map a share of the 10 s SpinTimer onto 0.07 to 1, as 0.07 + 0.93 * share, so
// an empty gauge still shows a sliver.
TEST_F(HudPrefabTest, DuringAFeverTheGaugeShowsTimeLeftWithASliver) {
  data_->IsSpin = true;
  data_->PoseSuccessCount = 5;
  Step(1);
  EXPECT_TRUE(Shown(fever_->_TextLogo.Get()));
  EXPECT_FALSE(Shown(fever_->_TextLogo2.Get()));
  EXPECT_TRUE(Shown(fever_->_SliderFever.Get()));
  EXPECT_TRUE(Shown(fever_->_SliderFeverAdd.Get()));
  EXPECT_TRUE(Shown(fever_->_FeverHeart.Get()));

  // The inputs are the time left and the total time; fever and add are the expected fills of the
  // two sliders.
  struct Case {
    float spin, total, fever, add;
  };
  // With 5 s left of 8, the fills are 0.07 + 0.93 * 0.5 = 0.535 and 0.07 + 0.93 * 0.8 = 0.814.
  // Time left above the total is held to it: 12 of 9 gives 0.907 on both. Zero gives the sliver,
  // and 20 of 25 is past the 10 s scale and stops at 1.
  for (Case c : {Case{5, 8, 0.535f, 0.814f}, Case{12, 9, 0.907f, 0.907f}, Case{0, 0, 0.07f, 0.07f},
                 Case{20, 25, 1, 1}}) {
    SCOPED_TRACE(c.spin);
    data_->SpinTimer = c.spin;
    data_->SpinTotalTimer = c.total;
    Step(1);
    EXPECT_NEAR(Fill(fever_->_SliderFever), c.fever, 1e-4f);
    EXPECT_NEAR(Fill(fever_->_SliderFeverAdd), c.add, 1e-4f);
  }

  // The flag and the count fall together, as at the end of a fever, and the logos must swap back
  // within one frame.
  data_->IsSpin = false;
  data_->PoseSuccessCount = 0;
  Step(1);
  EXPECT_FALSE(Shown(fever_->_TextLogo.Get()));
  EXPECT_TRUE(Shown(fever_->_TextLogo2.Get()));
  EXPECT_FALSE(Shown(fever_->_SliderFever.Get()));
}

// No frame runs between SetAction and the checks, so the switch has to happen inside the call. The
// heart gauge must stay on.
TEST_F(HudPrefabTest, TheGoalJumpSwitchesTheFeverDisplayOff) {
  hub_->SetAction(Frostline::App::Game::Actor::Action::GoalJump);
  EXPECT_FALSE(fever_->gameObject()->activeSelf());
  EXPECT_TRUE(gauge_->gameObject()->activeSelf());
}

TEST(HeartGaugeTarget, LerpsFromASliverToFull) {
  struct Case {
    int hearts, max;
    float target;
  };
  // 10 of 20 hearts gives 0.07 + 0.93 * 0.5 = 0.535. A surplus (25 of 20) is clamped to full, and
  // a maximum of 0 must yield the sliver instead of dividing by zero.
  for (Case c : {Case{10, 20, 0.535f}, Case{0, 20, 0.07f}, Case{20, 20, 1.0f}, Case{25, 20, 1.0f},
                 Case{5, 0, 0.07f}}) {
    SCOPED_TRACE(c.hearts);
    EXPECT_NEAR(HeartGauge::TargetFor(c.hearts, c.max), c.target, 1e-6f);
  }
}

TEST_F(HudPrefabTest, HeartGaugeChasesItsTargetAtHalfAGaugePerSecond) {
  game_->HeartMax = 20;
  // The first display value 0 equals the starting count: nothing moves.
  StepSeconds(0.5);
  // TargetFor(0, 20) would be 0.07, but the target is computed only when the count changes, so an
  // untouched gauge is truly empty.
  EXPECT_FLOAT_EQ(gauge_->target(), 0.0f);
  EXPECT_FLOAT_EQ(GaugeValue(), 0.0f);

  game_->AddHeart(10, 0.0f);
  StepSeconds(0.1);
  EXPECT_NEAR(gauge_->target(), 0.535f, 1e-6f);
  // Half a second at 0.5 per second is 0.25. The tolerance of 0.06 also covers the 0.1 s already
  // stepped, which is worth 0.05.
  StepSeconds(0.5);
  EXPECT_NEAR(GaugeValue(), 0.25f, 0.06f);
  // The whole way to 0.535 takes 1.07 s, and 1.2 s have now passed, so the gauge must sit exactly
  // on its target.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(GaugeValue(), gauge_->target());

  // Back to 0 hearts: down to the sliver, never to 0.
  game_->AddHeart(-10, 0.0f);
  // The fall from 0.535 to 0.07 is 0.465, or 0.93 s at the same speed, well inside 1.5 s.
  StepSeconds(1.5);
  EXPECT_NEAR(GaugeValue(), 0.07f, 1e-6f);
}

TEST_F(HudPrefabTest, ABadHeartShakesTheGaugeBackToRest) {
  auto* rt = static_cast<Engine::RectTransform*>(gauge_->transform());
  // The position stored in the prefab, which the gauge must remember as its rest.
  const Engine::Vector2 authored(22, -112);
  EXPECT_EQ(Engine::Vector2(gauge_->restPosition()), authored);
  game_->SetEvent(GameEvent::HeartDamage);
  // Checked before any frame runs: the event itself moves the gauge to the offset.
  EXPECT_EQ(rt->anchoredPosition, authored + Engine::Vector2(10, 10));
  Step(3);
  EXPECT_NE(rt->anchoredPosition, authored) << "shaking";
  // Retriggered while shaking: it restarts from the offset and still settles at the same rest.
  game_->SetEvent(GameEvent::HeartDamage);
  EXPECT_EQ(rt->anchoredPosition, authored + Engine::Vector2(10, 10));
  StepSeconds(0.2);
  EXPECT_EQ(rt->anchoredPosition, authored);
  // The second hit arrived while the gauge was displaced. Had the rest been taken from the current
  // position then, each retrigger would make the gauge drift.
  EXPECT_EQ(Engine::Vector2(gauge_->restPosition()), authored);
}

// The display in the shipped stage scene.
class HudStageTest : public GameFixture {
 protected:
  HudStageTest() { Engine::UISystem::Install(world()); }
  // The game mode and the text table are static and outlive the world, so they are reset here to
  // keep a bonus mode or loaded texts out of later tests.
  ~HudStageTest() override {
    Frostline::App::Manager::GameController::GameMode = GameMode::Undefined;
    Frostline::Utility::TextData::ResetForRun();
  }

  // Mode and level go into the save before the scene loads, because the stage takes them from
  // there. The result is null when the scene has no display, so callers assert on it. EXPECT is
  // used because ASSERT needs a function returning void.
  Hud* LoadStage(GameMode mode, int level) {
    auto* save = Frostline::Instance::save();
    save->Game().PlayingMode = mode;
    save->Game().StageDisplayNo = level;
    EXPECT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
    return Engine::FindObjectOfType<Hud>();
  }
  static Frostline::App::Manager::GameController& Game() { return *Frostline::Instance::game(); }
  // Finds a component by a path relative to the display, such as "Fever/TextLogo2"; null if the
  // child or the component is absent.
  template <class T>
  static T* In(Hud* hud, const char* path) {
    Engine::Transform* t = hud->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  // The centre of a UI object on the screen (the stage's canvas is an overlay: world units are pixels).
  static Engine::Vector2 Centre(const GameObject& go) {
    // Brings pending layout up to date first; otherwise the corners could be those of an earlier
    // frame.
    Engine::Canvas::ForceUpdateCanvases();
    Engine::Vector3 c[4];
    static_cast<const Engine::RectTransform*>(go.transform())->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre: x of 100 and 300 gives
    // 200.
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }
};

TEST_F(HudStageTest, ShownOnlyInPlayWithTheLevelAndTextsInPlace) {
  Hud* hud = LoadStage(GameMode::Default, 7);
  ASSERT_NE(hud, nullptr);
  EXPECT_FLOAT_EQ(hud->alpha(), 0.0f) << "Top";
  Game().SetStatus(GameStatus::Play);
  EXPECT_FLOAT_EQ(hud->alpha(), 1.0f);
  for (GameStatus s : {GameStatus::GameOver, GameStatus::Complete}) {
    // Going back to Play makes the display visible again, so each end status is tested from alpha
    // 1 and not from an already hidden display.
    Game().SetStatus(GameStatus::Play);
    Game().SetStatus(s);
    EXPECT_FLOAT_EQ(hud->alpha(), 0.0f) << Frostline::App::ToString(s);
  }
  EXPECT_EQ(In<Engine::Text>(hud, "LevelNo")->text, Frostline::Utility::TextData::Get("Level", 7));
  // The comparison above would also pass if the lookup dropped the number on both sides; this one
  // requires the digit itself.
  EXPECT_NE(In<Engine::Text>(hud, "LevelNo")->text.find('7'), std::string::npos);
  EXPECT_EQ(In<Engine::Text>(hud, "Fever/TextLogo2")->text, Frostline::Utility::TextData::Get("Hud_Fever"));
  EXPECT_FALSE(In<Engine::Text>(hud, "Fever/TextLogo2")->text.empty());
  // Hearts fly to the gauge's icon; the level's coins count in the display.
  GameObject* heart = GameObject::FindWithTag(Frostline::App::Tag::UI::Heart);
  ASSERT_NE(heart, nullptr);
  EXPECT_TRUE(heart->transform()->IsChildOf(hud->transform()));
  GameObject* coins = GameObject::FindWithTag(Frostline::App::Tag::UI::CurrentCoin);
  ASSERT_NE(coins, nullptr);
  EXPECT_TRUE(coins->transform()->IsChildOf(hud->transform()));
}

TEST_F(HudStageTest, InABonusStageTheDisplayStaysInvisible) {
  Hud* hud = LoadStage(GameMode::Bonus, 6);
  ASSERT_NE(hud, nullptr);
  // Play comes first and again after Complete, so a display that only reappears on a later status
  // is caught too.
  for (GameStatus s : {GameStatus::Play, GameStatus::BonusWait, GameStatus::Complete, GameStatus::Play}) {
    Game().SetStatus(s);
    Step(1);
    EXPECT_FLOAT_EQ(hud->alpha(), 0.0f) << Frostline::App::ToString(s);
  }
}

TEST_F(HudStageTest, TheRetryButtonStartsHiddenAndItsFirstClickReloadsTheStage) {
  Hud* hud = LoadStage(GameMode::Default, 2);
  ASSERT_NE(hud, nullptr);
  GameObject* retry = hud->_BtnRetry->gameObject();
  EXPECT_FALSE(retry->activeSelf());

  Game().SetStatus(GameStatus::Play);
  // The test switches the button on itself, then runs a frame, so it can be clicked and has its
  // place in the layout.
  retry->SetActive(true);
  Step(1);
  // The reference turns null when this stage is destroyed, which tells the old stage from the one
  // loaded in its place.
  Engine::Ref<Frostline::App::Scene::Stage> stage(Engine::FindObjectOfType<Frostline::App::Scene::Stage>());
  const Engine::Vector2 at = Centre(*retry);
  // Press and release fall in separate frames at the same point, so the UI sees a full click.
  Press(at);
  Step(1);
  Release(at);
  Step(1);
  EXPECT_EQ(stage.Get(), nullptr) << "the stage scene was loaded again";
  // A new stage must exist as well; the null reference alone would also fit a scene that was
  // merely unloaded.
  ASSERT_NE(Engine::FindObjectOfType<Frostline::App::Scene::Stage>(), nullptr);
}

// The level number's box follows its text, so the hearts at its edges stay at the text's ends.
TEST_F(HudPrefabTest, LevelNumberBoxFollowsItsText) {
  Engine::Transform* levelNo = hud_->transform()->Find("LevelNo");
  ASSERT_NE(levelNo, nullptr);
  auto* label = levelNo->gameObject()->GetComponent<Engine::Label>();
  auto* rt = dynamic_cast<Engine::RectTransform*>(levelNo);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(rt, nullptr);
  ASSERT_NE(levelNo->Find("HeartRight"), nullptr);
  // Taken before the text changes: only the width may follow the text.
  const float height = rt->sizeDelta.y;
  for (const char* text : {"LEVEL 7", "LEVEL 1234"}) {
    SCOPED_TRACE(text);
    label->text = text;
    Step(1);
    // Without this, a label that measured nothing would pass the width comparison as 0 equal to 0.
    EXPECT_GT(label->preferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, label->preferredWidth());
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, height);
  }
}

}  // namespace
}  // namespace FrostlineTest
