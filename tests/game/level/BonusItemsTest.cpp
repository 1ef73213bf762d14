// The bonus stage's pieces on their own: the diamond item and its flight, the diamond gauge's floor
// and fill, and the goal's place at the course end.
#include <gtest/gtest.h>

#include "ItemTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/path/PathCreator.h"
#include "engine/ui/Slider.h"
#include "game/actor/Event.h"
#include "game/foundation/Define.h"
#include "game/foundation/Layer.h"
#include "game/level/gimmick/BonusDiamond.h"
#include "game/level/gimmick/Diamond.h"
#include "game/level/gimmick/GoalBonus.h"
#include "game/shell/PresentGauge.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameStatus;
using Frostline::App::Pose;
using Frostline::App::Game::Actor::Event;
using Frostline::App::Game::Gimmick::BonusDiamond;
using Frostline::App::Game::Gimmick::Diamond;
using Frostline::App::Game::Gimmick::GoalBonus;
using Frostline::App::Presenter::PresentGauge;

// Tests call Listen() before the hit they want recorded, since events_ holds only what the hub
// sends after that call.
class BonusItemsTest : public ItemFixture {
 protected:
  // The shipped diamond item in `pose`, started.
  BonusDiamond* SpawnDiamond(Pose pose) {
    auto tpl = Engine::Assets::Load<Engine::Prefab>(Frostline::App::Define::Path::BonusDiamond, nullptr);
    EXPECT_TRUE(tpl);
    if (!tpl) return nullptr;
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    // The holder is inactive while the copy is made under it, so the pose is in place before the
    // item becomes active. Instantiating under an active parent would let the item wake without
    // its pose.
    holder->SetActive(false);
    Engine::GameObject* go = Engine::Instantiate(*tpl, holder->transform(), false);
    auto* item = go->GetComponent<BonusDiamond>();
    item->SetPose(pose);
    // Activating the holder wakes the item with its pose set, and the one step lets it start
    // before a test touches it.
    holder->SetActive(true);
    Step(1);
    return item;
  }
  int Diamonds() const { return game_->DiamondNum(); }
  int Events(Event e) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (Event x : events_) n += x == e;
    return n;
  }
  void Listen() {
    hub_->OnEventObservable().Subscribe([this](Event e) { events_.push_back(e); }).AddTo(*hub_);
  }
  std::vector<Event> events_;
};

TEST_F(BonusItemsTest, DiamondShowsOnlyItsPoseAndFliesIntoTheGaugeCountingOne) {
  Listen();
  BonusDiamond* item = SpawnDiamond(Pose::C);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->_Diamonds.size(), 3u);
  // Pose::C has index 2, so of the three diamonds only the last may be active.
  for (int p = 0; p < 3; ++p) EXPECT_EQ(item->_Diamonds[p]->gameObject()->activeSelf(), p == 2) << p;
  Diamond* diamond = item->Shown()->gameObject()->GetComponent<Diamond>();
  ASSERT_NE(diamond, nullptr);
  ASSERT_TRUE(diamond->_Diamond2);

  SetPose(Pose::C);
  // No step runs between this hit and the checks down to the shader, so the count, the event, the
  // layer change and the start of the flight must all happen inside OnHit.
  item->OnHit(Hit());
  EXPECT_EQ(Diamonds(), 1);                  // at once
  EXPECT_EQ(game_->DiamondDisplayNum(), 0);  // the gauge follows 0.5 s later
  EXPECT_EQ(Events(Event::Diamond), 1);
  EXPECT_TRUE(diamond->IsFlying());
  EXPECT_FALSE(diamond->_Diamond2->gameObject()->activeSelf());
  EXPECT_EQ(diamond->gameObject()->layer(), Frostline::App::Layer::Number(Frostline::App::Layer::UIOverray));
  ASSERT_NE(diamond->material(), nullptr);
  EXPECT_EQ(diamond->material()->shader(), diamond->_Shader);
  // Longer than the half-second delay by a margin, so the displayed count has caught up and the
  // flown diamond is hidden.
  StepSeconds(0.6);
  EXPECT_EQ(game_->DiamondDisplayNum(), 1);
  EXPECT_FALSE(diamond->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Diamond::FlightAlpha(0.5f), 1.0f);
  // The two values fit a fade over the last tenth of the flight: (1 - 0.95) / 0.1 = 0.5.
  EXPECT_FLOAT_EQ(Diamond::FlightAlpha(0.95f), 0.5f);

  // One contact only: a second touch of the same item counts nothing.
  item->OnHit(Hit());
  EXPECT_EQ(Diamonds(), 1);
}

TEST_F(BonusItemsTest, DiamondTouchedInTheWrongPoseIsNeverCollectedAndStaysShown) {
  Listen();
  BonusDiamond* item = SpawnDiamond(Pose::B);
  ASSERT_NE(item, nullptr);
  SetPose(Pose::A);
  // The wrong pose uses up the item's single contact, which is why the hit in the right pose below
  // still collects nothing.
  item->OnHit(Hit());
  SetPose(Pose::B);
  item->OnHit(Hit());
  StepSeconds(0.6);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(game_->DiamondDisplayNum(), 0);
  EXPECT_EQ(Events(Event::Diamond), 0);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_TRUE(item->Shown()->gameObject()->activeSelf());
  // Hits without the player attribute are not contacts at all.
  BonusDiamond* other = SpawnDiamond(Pose::B);
  // A hit without the player attribute leaves the contact unused, so the next one, in pose B,
  // still counts.
  other->OnHit(Hit(false));
  other->OnHit(Hit());
  EXPECT_EQ(Diamonds(), 1);
}

class PresentGaugeTest : public ItemFixture {
 protected:
  // A gauge whose slider starts at `floor` (the centred layout's floor), over `max` diamonds.
  PresentGauge* MakeGauge(float floor, int max) {
    Engine::GameObject* go = Engine::GameObject::Create("Gauge");
    // The gauge stays inactive until its data and its slider child are in place, so it finds both
    // when it wakes.
    go->SetActive(false);
    auto* gauge = go->AddComponent<PresentGauge>();
    auto data = std::make_shared<Frostline::Data::DataGame>();
    data->Bonus.MaxDiamondNum = max;
    gauge->_DataGame = data;
    Engine::GameObject* bar = Engine::GameObject::Create("Bar");
    bar->transform()->SetParent(go->transform(), false);
    slider_ = bar->AddComponent<Engine::Slider>();
    // The floor is handed over as the slider's starting value; the tests later read it back as the
    // gauge's minimum.
    slider_->SetValueWithoutNotify(floor);
    go->SetActive(true);
    Step(1);
    return gauge;
  }
  float Shown() const { return slider_->value(); }
  Engine::Slider* slider_ = nullptr;
};

TEST_F(PresentGaugeTest, FillFollowsTheShownDiamondsAboveTheFloor) {
  PresentGauge* gauge = MakeGauge(0.3f, 10);
  EXPECT_FLOAT_EQ(Shown(), 0.3f);  // no diamonds: the floor
  game_->AddDiamond(5, 0.0f);
  // The floor plus the shown fraction of what is left above it: 0.3 + 0.7 * 5 / 10 = 0.65.
  EXPECT_FLOAT_EQ(Shown(), 0.65f);
  // The second argument is the delay before the displayed count follows. The fill therefore stays
  // at 0.65 now and reaches 0.3 + 0.7 * 10 / 10 = 1 after the half second.
  game_->AddDiamond(5, 0.5f);  // the gauge reads the displayed count
  EXPECT_FLOAT_EQ(Shown(), 0.65f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Shown(), 1.0f);
  EXPECT_FLOAT_EQ(gauge->rate(), 1.0f);
}

TEST_F(PresentGaugeTest, MovingToTheTopKeepsTheFractionAboveTheLowerFloor) {
  PresentGauge* gauge = MakeGauge(0.3f, 10);
  // Four of ten diamonds give the fraction 0.4, which both layouts below must keep while the floor
  // moves.
  game_->AddDiamond(4, 0.0f);
  EXPECT_EQ(gauge->showType(), PresentGauge::ShowType::Center);
  gauge->MoveScreen(PresentGauge::ShowType::Top, 0.5f);
  // Half of the move time, so the floor must lie strictly between its two ends.
  StepSeconds(0.25);
  EXPECT_GT(gauge->minValue(), 0.139f);  // on its way
  EXPECT_LT(gauge->minValue(), 0.3f);
  StepSeconds(0.35);
  EXPECT_FLOAT_EQ(gauge->minValue(), 0.139f);
  // With the lower floor the same 0.4 gives 0.139 + 0.861 * 0.4, about 0.483.
  EXPECT_NEAR(Shown(), 0.139f + (1.0f - 0.139f) * 0.4f, 1e-5f);
  // The same layout again changes nothing; the centre brings the first floor back.
  gauge->MoveScreen(PresentGauge::ShowType::Top, 0.5f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(gauge->minValue(), 0.139f);
  gauge->MoveScreen(PresentGauge::ShowType::Center, 0.2f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(gauge->minValue(), 0.3f);
  // Back at the first floor, 0.3 + 0.7 * 0.4 = 0.58.
  EXPECT_NEAR(Shown(), 0.3f + 0.7f * 0.4f, 1e-5f);
}

TEST_F(BonusItemsTest, GoalStandsAtTheCourseEndFacingAlongItAndCompletesOnFirstContact) {
  Engine::GameObject* stage = Engine::GameObject::Create("Stage");
  // The whole stage is built inactive so that the path has its anchors before the course and the
  // goal wake up and use it.
  stage->SetActive(false);
  Engine::GameObject* course = Engine::GameObject::Create("Course");
  course->transform()->SetParent(stage->transform(), false);
  auto* path = course->AddComponent<Engine::PathCreator>();
  path->bezierPath().SetAnchors({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}});
  course->AddComponent<Frostline::App::Game::Actor::Lanesmith>();
  Engine::GameObject* goalGo = Engine::GameObject::Create("Goal");
  goalGo->transform()->SetParent(stage->transform(), false);
  auto* goal = goalGo->AddComponent<GoalBonus>();
  stage->SetActive(true);
  Step(2);
  ASSERT_EQ(game_->Status(), GameStatus::Top);
  const Engine::Vector3 end{10, 0, 20};
  EXPECT_LT(glm::length(goalGo->transform()->position() - end), 0.05f);
  const Engine::Vector3 fwd = goalGo->transform()->rotation() * Engine::Vec3::forward;
  // Both vectors have unit length, so a dot product above 0.999 means the goal faces within about
  // 2.6 degrees of the path's final direction.
  EXPECT_GT(glm::dot(fwd, glm::normalize(path->path().GetDirection(1.0f))), 0.999f);

  game_->SetStatus(GameStatus::Play);
  // This contact must not use up the goal's first one, or the skater's hit below could not
  // complete the run.
  goal->OnHit(Hit(false));  // not the skater
  EXPECT_EQ(game_->Status(), GameStatus::Play);
  goal->OnHit(Hit());
  EXPECT_EQ(game_->Status(), GameStatus::Complete);
  // Play is restored by hand so that a second completion would show as a change of status.
  game_->SetStatus(GameStatus::Play);
  goal->OnHit(Hit());  // first contact only
  EXPECT_EQ(game_->Status(), GameStatus::Play);
}

}  // namespace
}  // namespace FrostlineTest
