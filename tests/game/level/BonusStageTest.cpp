// The shipped bonus start screen and bonus stages: the try-it button only arms the run, the next
// free touch starts it, the screen moves aside and closes at the end; in ordinary mode it does
// nothing; and the template skater runs a whole bonus stage, collecting every diamond by pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataStage.h"
#include "game/foundation/Instance.h"
#include "game/level/Bonus.h"
#include "game/level/presenter/TextSetter.h"
#include "game/level/gimmick/BonusDiamond.h"
#include "game/level/gimmick/GoalBonus.h"
#include "game/shell/PresentGauge.h"
#include "game/shell/UIShellFixture.h"

namespace FrostlineTest {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;
using Frostline::App::Presenter::Bonus;
using Frostline::App::Presenter::PresentGauge;
namespace Gimmick = Frostline::App::Game::Gimmick;
namespace Actor = Frostline::App::Game::Actor;

class BonusStageTest : public UIShellFixture {
 protected:
  ~BonusStageTest() override {
    GameController::GameMode = GameMode::Undefined;
    Actor::Lanesmith::Loader = nullptr;
  }

  GameObject* Spawn(const std::string& key, GameObject* parent = nullptr) {
    auto tpl = Engine::Assets::Load<Engine::Prefab>(key, nullptr);
    EXPECT_TRUE(tpl) << key;
    if (!tpl) return nullptr;
    return parent ? Engine::Instantiate(*tpl, parent->transform(), false) : Engine::Instantiate(*tpl);
  }
  // The controller in `mode` and the shipped start screen on the canvas, both started (and, with
  // `settle`, the screen done opening).
  Bonus* Start(GameMode mode, bool settle = true) {
    GameController::GameMode = mode;
    game = Frostline::Instance::game();
    EXPECT_NE(game, nullptr);
    GameObject* go = Spawn("Assets/Prefabs/UI/BonusStart.prefab", canvas);
    Step(3);
    if (settle) StepSeconds(Bonus::FadeSec + 0.05);  // the screen's own opening fade
    return go ? go->GetComponent<Bonus>() : nullptr;
  }
  GameStatus Status() const { return game->Status(); }
  // The try-it button's centre on the 640 x 1136 screen (bottom-centre anchors).
  static Vector2 TryItPoint(Bonus& b) {
    auto* rt = dynamic_cast<Engine::RectTransform*>(b._BtnTryIt->transform());
    return {320 + rt->anchoredPosition.x, rt->anchoredPosition.y};
  }

  GameController* game = nullptr;
};

// A tap on the button, pressed and released in separate frames or within one frame.
TEST_F(BonusStageTest, TryItArmsTheRunAndTheNextFreeTouchStartsIt) {
  for (bool oneFrame : {false, true}) {
    SCOPED_TRACE(oneFrame ? "press and release in one frame" : "a plain tap");
    Bonus* bonus = Start(GameMode::Bonus);
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(Status(), GameStatus::BonusStart);
    EXPECT_TRUE(bonus->IsShow());
    const Vector2 at = TryItPoint(*bonus);
    ASSERT_EQ(HitAt(at), bonus->_BtnTryIt->gameObject());
    Engine::GameObject* prompt = bonus->_TapPrompt->gameObject();
    EXPECT_FALSE(prompt->activeInHierarchy()) << "nothing to tap for yet";
    // Touches beside the button do not arm anything.
    Tap({320, 1000});
    EXPECT_EQ(Status(), GameStatus::BonusStart);
    if (oneFrame) {
      Press(at);
      Release(at);
      Step(1);
    } else {
      Tap(at);
    }
    EXPECT_EQ(Status(), GameStatus::BonusWait);
    StepSeconds(1.0);
    EXPECT_EQ(Status(), GameStatus::BonusWait);  // the button's own touch starts nothing
    // While the run waits, the player is told what starts it.
    EXPECT_TRUE(prompt->activeInHierarchy());
    auto* label = prompt->GetComponentInChildren<Frostline::App::Presenter::TextSetter>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->_VariableName, "Bonus_Tap");

    // Touches while a control holds the finger or a scene lies over the stage do not count.
    ui->SetIsOperation(true);
    Tap({320, 600});
    ui->SetIsOperation(false);
    game->IsOverrideScene = true;
    Tap({320, 600});
    game->IsOverrideScene = false;
    Step(2);
    EXPECT_EQ(Status(), GameStatus::BonusWait);
    Press({320, 600});
    Step(1);
    EXPECT_EQ(Status(), GameStatus::Play);
    EXPECT_FALSE(prompt->activeInHierarchy());
    Release({320, 600});
    Step(1);
    // A later click of the button does not take the run back.
    bonus->_BtnTryIt->onClick.Invoke();
    EXPECT_EQ(Status(), GameStatus::Play);
    Engine::Object::DestroyImmediate(bonus->gameObject());
    Engine::Object::DestroyImmediate(game->gameObject());
  }
}

// The screen comes up where the finger may be about to tap the screen before it: a press that began
// before the screen was up does not arm the run, even released on the button; the next tap does.
TEST_F(BonusStageTest, APressBeganBeforeTheScreenWasUpDoesNotArmTheRun) {
  Bonus* bonus = Start(GameMode::Bonus, false);
  ASSERT_NE(bonus, nullptr);
  const Vector2 at = TryItPoint(*bonus);
  Press(at);
  StepSeconds(0.5);
  Release(at);
  StepSeconds(0.2);  // past the click throttle
  EXPECT_EQ(Status(), GameStatus::BonusStart);
  Tap(at);
  EXPECT_EQ(Status(), GameStatus::BonusWait);
}

TEST_F(BonusStageTest, ScreenFadesAndMovesAsideForTheRunAndClosesAtTheEnd) {
  Bonus* bonus = Start(GameMode::Bonus);
  ASSERT_NE(bonus, nullptr);
  PresentGauge* gauge = bonus->_PresentGauge.Get();
  ASSERT_NE(gauge, nullptr);
  const float centreFloor = gauge->minValue();
  const Engine::Vector3 target = bonus->_MovePos->localPosition();
  Tap(TryItPoint(*bonus));
  ASSERT_EQ(Status(), GameStatus::BonusWait);
  StepSeconds(0.15);
  const float midFade = bonus->_StartScreen->alpha;
  EXPECT_GT(midFade, 0.0f);
  EXPECT_LT(midFade, 1.0f);
  EXPECT_TRUE(bonus->_StartScreen->blocksRaycasts);  // until the fade ends
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(bonus->_StartScreen->alpha, 0.0f);
  EXPECT_FALSE(bonus->_StartScreen->interactable);
  EXPECT_FALSE(bonus->_StartScreen->blocksRaycasts);
  EXPECT_EQ(gauge->showType(), PresentGauge::ShowType::Top);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(gauge->minValue(), PresentGauge::TopMinValue);
  EXPECT_LT(PresentGauge::TopMinValue, centreFloor);
  EXPECT_LT(glm::length(bonus->_SetRoot->localPosition() - target), 0.5f);
  EXPECT_LT(glm::length(bonus->_PresentBox->anchoredPosition - bonus->_PresentBoxMovePos), 0.5f);
  EXPECT_LT(glm::length(bonus->_PresentBox->localScale() - bonus->_PresentBoxMoveScale), 1e-3f);

  Tap({320, 600});
  ASSERT_EQ(Status(), GameStatus::Play);
  game->SetStatus(GameStatus::Complete);
  EXPECT_EQ(Status(), GameStatus::NewCostume);
  EXPECT_FALSE(bonus->_SetRoot->gameObject()->activeSelf());
  StepSeconds(0.5);
  EXPECT_FALSE(bonus->IsShow());
  EXPECT_FALSE(bonus->RootObject()->activeSelf());
}

// With no diamonds kept the gauge reads empty: its fill floor lies wholly under the gauge's round
// icon, in the centred layout and at the top. Ten diamonds show past it.
TEST_F(BonusStageTest, AnEmptyGaugeShowsNoFillBesideItsIcon) {
  Bonus* bonus = Start(GameMode::Bonus);
  ASSERT_NE(bonus, nullptr);
  ASSERT_EQ(game->DiamondDisplayNum(), 0);
  Engine::Transform* gaugeT = bonus->_PresentGauge->transform();
  auto* fill = dynamic_cast<Engine::RectTransform*>(gaugeT->Find("Bar/FillArea/Fill"));
  auto* cover = dynamic_cast<Engine::RectTransform*>(gaugeT->Find("Icon/BadgeCore"));
  ASSERT_TRUE(fill && cover);
  // True when both right-hand corners of the fill lie inside the round cover.
  auto hidden = [&] {
    Engine::Vector3 f[4], c[4];
    fill->GetWorldCorners(f);
    cover->GetWorldCorners(c);
    const Engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
    const float radius = (c[2].x - c[0].x) * 0.5f;
    return glm::length(Engine::Vector2(f[2] - centre)) <= radius &&
           glm::length(Engine::Vector2(f[3] - centre)) <= radius;
  };
  EXPECT_TRUE(hidden()) << "centred layout";
  Tap(TryItPoint(*bonus));
  StepSeconds(1.5);
  ASSERT_EQ(bonus->_PresentGauge->showType(), PresentGauge::ShowType::Top);
  EXPECT_TRUE(hidden()) << "top layout";
  game->AddDiamond(10, 0.0f);
  Step(2);
  EXPECT_FALSE(hidden()) << "ten diamonds show";
}

TEST_F(BonusStageTest, InOrdinaryModeTheScreenDoesNothing) {
  Bonus* bonus = Start(GameMode::Default);
  ASSERT_NE(bonus, nullptr);
  ASSERT_EQ(Status(), GameStatus::Top);
  EXPECT_FALSE(bonus->IsShow());
  EXPECT_FALSE(bonus->RootObject()->activeSelf());
  // Even a click of its button and a later wait status leave the run to others.
  bonus->_BtnTryIt->onClick.Invoke();
  Step(1);
  EXPECT_EQ(Status(), GameStatus::Top);
  game->SetStatus(GameStatus::BonusWait);
  Tap({320, 600});
  StepSeconds(1.0);
  EXPECT_EQ(Status(), GameStatus::BonusWait);
  EXPECT_FLOAT_EQ(bonus->_StartScreen->alpha, 1.0f);
  EXPECT_EQ(bonus->_PresentGauge->showType(), PresentGauge::ShowType::Center);
}

// A perfect player: the template skater on each shipped bonus stage, the slider always on the pose
// of the next diamond ahead. She collects every diamond and the goal ends the stage; three perfect
// runs fill the gauge, two do not.
TEST_F(BonusStageTest, TemplateSkaterRunsEveryBonusStageCollectingEveryDiamondToTheGoal) {
  Actor::Lanesmith::Loader = [](const std::string& key, GameObject& owner) {
    return Engine::Assets::Load<Engine::Prefab>(key, &owner);
  };
  auto stages = Engine::Assets::Load<Frostline::Data::DataStage>("DataStage", nullptr);
  auto tuning = Engine::Assets::Load<Frostline::Data::DataGame>("DataGame", nullptr);
  ASSERT_TRUE(stages && tuning);
  ASSERT_GE(stages->OrderBonus.size(), 3u);
  std::vector<int> counts;
  for (const auto& entry : stages->OrderBonus) {
    SCOPED_TRACE(entry.Name);
    Bonus* bonus = Start(GameMode::Bonus);
    ASSERT_NE(bonus, nullptr);
    GameObject* stage = Spawn(entry.Name);
    ASSERT_NE(stage, nullptr);
    GameObject* skater = Spawn("Assets/Prefabs/Game/Skater.prefab");
    ASSERT_NE(skater, nullptr);
    Step(2);

    std::vector<Gimmick::BonusDiamond*> items = stage->GetComponentsInChildren<Gimmick::BonusDiamond>(true);
    ASSERT_GE(items.size(), 30u);
    bool poses[3] = {false, false, false};
    for (auto* d : items) poses[static_cast<int>(d->Pose())] = true;
    EXPECT_TRUE(poses[0] && poses[1] && poses[2]);
    auto* goal = stage->GetComponentInChildren<Gimmick::GoalBonus>(true);
    ASSERT_NE(goal, nullptr);
    auto* mover = skater->GetComponent<Actor::Mover>();
    ASSERT_NE(mover->course(), nullptr);
    const Engine::Vector3 end = mover->course()->path().GetPointAtTime(1.0f);
    EXPECT_LT(glm::length(goal->transform()->position() - end), 0.05f);

    Tap(TryItPoint(*bonus));
    Tap({320, 600});
    ASSERT_EQ(Status(), GameStatus::Play);
    for (int i = 0; i < 60 * 60 && Status() == GameStatus::Play; ++i) {
      // The pose of the nearest diamond not yet passed.
      float best = std::numeric_limits<float>::max();
      int pose = 1;
      for (auto* d : items) {
        const float ahead = d->RoadData().Dist() - mover->road().Dist();
        if (ahead > -0.5f && ahead < best) {
          best = ahead;
          pose = static_cast<int>(d->Pose());
        }
      }
      game->SetSlider(static_cast<float>(pose) * 0.5f);
      Step(1);
    }
    EXPECT_EQ(Status(), GameStatus::NewCostume);  // Complete, then at once the new-costume flow
    EXPECT_EQ(game->DiamondNum(), static_cast<int>(items.size()));
    EXPECT_LT(glm::length(skater->transform()->position() - end), 3.0f);
    counts.push_back(static_cast<int>(items.size()));
    for (GameObject* go : {stage, skater, bonus->gameObject(), game->gameObject()})
      Engine::Object::DestroyImmediate(go);
  }
  const int max = tuning->Bonus.MaxDiamondNum;
  EXPECT_LT(counts[0] + counts[1], max);
  EXPECT_GE(counts[0] + counts[1] + counts[2], max);
}

}  // namespace
}  // namespace FrostlineTest
