/*
 * Drives the heart items one at a time through hand-made contacts and checks what they do to the
 * heart count, its delayed display and their own visibility. The tests follow one path: an item is
 * configured while inactive, activated, stepped so that it starts, and then hit or brought into
 * view by changing the skater's pose, spin or road distance. The results are read back from the
 * shared game controller, whose count is clamped between zero and HeartMax. The last two tests
 * cover the view distance and the laying of items along a course.
 */
#include <gtest/gtest.h>

#include "ItemTestSupport.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "game/actor/Lanesmith.h"
#include "game/foundation/Layer.h"
#include "game/level/gimmick/BadHeart.h"
#include "game/level/gimmick/FeverHeart.h"
#include "game/level/gimmick/GoodHeart.h"
#include "game/level/gimmick/Heart.h"
#include "game/level/gimmick/ItemGenerator.h"
#include "game/level/gimmick/JumpComboHeart.h"
#include "game/level/gimmick/Visibler.h"

namespace {

using namespace Engine;
using Frostline::App::GameEvent;
using Frostline::App::Pose;
using namespace Frostline::App::Game::Gimmick;
using Frostline::App::Game::Actor::Event;
using Frostline::App::Game::Actor::Lanesmith;

// The smallest prefab that can serve as a burst heart: one object with a Heart component and no
// model.
constexpr const char* kSmallHeart = R"({"Name": "SmallHeart", "Components": [
    {"Type": "Frostline.App.Game.Gimmick.Heart"}]})";

class HeartItemsTest : public FrostlineTest::ItemFixture {
 protected:
  // The base SetUp has to run first because the subscription needs hub_. The comparison adds 1 for
  // a Heart event and 0 for others.
  void SetUp() override {
    ItemFixture::SetUp();
    hub_->OnEventObservable().Subscribe([this](Event e) { heartEvents_ += e == Event::Heart; }).AddTo(*hub_);
  }
  // The pose and templates are filled in before SetActive(true), so that they are in place when
  // the heart starts.
  GoodHeart* MakeGood(Pose pose) {
    auto* good = Item<GoodHeart>("GoodHeart");
    good->_Pose = pose;
    auto tpl = Inline(kSmallHeart);
    good->_TemplateHeart = {tpl, tpl, tpl};
    good->gameObject()->SetActive(true);
    return good;
  }
  int heartEvents_ = 0;
};

// A touch in the wrong pose uses the heart up: the second hit, in the right pose, must bring
// nothing either.
TEST_F(HeartItemsTest, GoodHeartTouchedInTheWrongPoseIsNeverCollected) {
  GoodHeart* good = MakeGood(Pose::A);
  Step(1);
  EXPECT_EQ(game_->HeartMax, 5) << "raised at start, collected or not";
  SetPose(Pose::B);
  good->OnHit(Hit());
  SetPose(Pose::A);
  good->OnHit(Hit());
  StepSeconds(1.5);
  EXPECT_EQ(game_->HeartNum(), 0);
  EXPECT_EQ(heartEvents_, 0);
  EXPECT_TRUE(good->gameObject()->activeSelf()) << "it stays on show";
}

TEST_F(HeartItemsTest, GoodHeartBurstsIntoFiveHeartsEachCountedWithADisplayDelay) {
  int adds = 0;
  // Skip(1) drops the first notification, so that adds counts only the later changes, one for each
  // small heart.
  game_->OnHeartObservable().Skip(1).Subscribe([&adds] { ++adds; }).AddTo(*hub_);
  GoodHeart* good = MakeGood(Pose::C);
  Step(1);
  ASSERT_EQ(good->hearts().size(), 5u);
  // A hit from something other than the skater must not use up the contact, since the same heart
  // is collected further down.
  good->OnHit(Hit(false));
  StepSeconds(1.0);
  EXPECT_EQ(game_->HeartNum(), 0) << "only the skater's hits count";

  SetPose(Pose::C);
  good->OnHit(Hit());
  EXPECT_EQ(heartEvents_, 1);
  StepSeconds(0.1);
  EXPECT_FALSE(good->gameObject()->activeSelf()) << "the big heart is gone once it burst";

  // The first small heart counts at once; its display follows half a second later.
  while (game_->HeartNum() == 0 && world().time().frameCount < 200) Step(1);
  // The three display checks bracket the half-second delay: still 0 right after the count and
  // again 0.4 seconds later, then at least 1 after 0.6 seconds. More may have arrived by then,
  // hence the lower bound.
  EXPECT_EQ(game_->HeartDisplayNum(), 0);
  StepSeconds(0.4);
  EXPECT_EQ(game_->HeartDisplayNum(), 0);
  StepSeconds(0.2);
  EXPECT_GE(game_->HeartDisplayNum(), 1);

  StepSeconds(1.5);
  EXPECT_EQ(game_->HeartNum(), 5);
  EXPECT_EQ(game_->HeartDisplayNum(), 5);
  EXPECT_EQ(adds, 5) << "one call per small heart";
  for (const auto& h : good->hearts()) EXPECT_FALSE(h->gameObject()->activeSelf()) << "flown and hidden";

  good->OnHit(Hit());
  StepSeconds(1.0);
  EXPECT_EQ(game_->HeartNum(), 5) << "one contact only";
}

TEST_F(HeartItemsTest, BadHeartTakesHeartsInAnyPoseAtOnceNeverBelowZero) {
  // The maximum is raised first, or the three hearts would be clamped away. The bad heart then
  // meets a small count, which must stop at 0.
  game_->HeartMax = 10;
  game_->AddHeart(3, 0.0f);
  int damage = 0;
  game_->OnEventObservable()
      .Subscribe([&damage](GameEvent e) { damage += e == GameEvent::HeartDamage; })
      .AddTo(*hub_);
  auto* bad = Item<BadHeart>("BadHeart");
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(bad->transform(), false);
  bad->gameObject()->SetActive(true);
  Step(1);
  EXPECT_EQ(game_->HeartMax, 10) << "a bad heart adds nothing to the maximum";

  SetPose(Pose::None);
  bad->OnHit(Hit());
  EXPECT_EQ(game_->HeartNum(), 0);
  EXPECT_EQ(game_->HeartDisplayNum(), 0) << "no display delay";
  EXPECT_EQ(damage, 1);
  StepSeconds(0.5);
  EXPECT_FALSE(bad->gameObject()->activeSelf());
  // The contact is already spent, so no second damage event may follow.
  bad->OnHit(Hit());
  EXPECT_EQ(damage, 1);
}

TEST_F(HeartItemsTest, FeverHeartShowsOnlyDuringTheSpin) {
  auto* fever = Item<FeverHeart>("FeverHeart");
  fever->_Pose = Pose::B;
  // Three child hearts stand ready, and the item's pose selects which one is shown: for Pose::B
  // that is index 1, while index 0 is switched off.
  for (int i = 0; i < 3; ++i) {
    GameObject* child = GameObject::Create("Heart" + std::to_string(i));
    child->transform()->SetParent(fever->transform(), false);
    child->AddComponent<Heart>();
    fever->_Hearts.emplace_back(child->transform());
  }
  fever->gameObject()->AddComponent<Visibler>();
  fever->gameObject()->SetActive(true);
  Step(2);
  // Only one of the three children can be collected, so the maximum grows by one and not by three.
  EXPECT_EQ(game_->HeartMax, 1);
  EXPECT_FALSE(fever->gameObject()->activeSelf()) << "hidden while she is not spinning";

  data_->IsSpin = true;
  Step(2);
  ASSERT_TRUE(fever->gameObject()->activeSelf());
  EXPECT_FALSE(fever->_Hearts[0]->gameObject()->activeSelf());
  EXPECT_TRUE(fever->_Hearts[1]->gameObject()->activeSelf());
  data_->IsSpin = false;
  Step(2);
  EXPECT_FALSE(fever->gameObject()->activeSelf());

  // Out of view distance it stays hidden even while spinning.
  data_->RoadDistance.SetValue(100.0f);
  data_->IsSpin = true;
  Step(2);
  EXPECT_FALSE(fever->gameObject()->activeSelf());
  // She is still spinning, so coming back into range is enough to show the heart again. Spin and
  // distance must both hold.
  data_->RoadDistance.SetValue(0.0f);
  Step(2);
  ASSERT_TRUE(fever->gameObject()->activeSelf());

  SetPose(Pose::B);
  fever->OnHit(Hit());
  EXPECT_EQ(game_->HeartNum(), 1);
  EXPECT_EQ(heartEvents_, 1);
}

TEST_F(HeartItemsTest, JumpComboHeartCollectsItsHeartOnceWhenActivated) {
  GameObject* small = GameObject::Create("Small");
  auto* heart = small->AddComponent<Heart>();
  auto* combo = Item<JumpComboHeart>("Combo");
  combo->_Body = combo->gameObject()->AddComponent<BoxCollider>();
  combo->gameObject()->SetActive(true);
  // Setup hands over a heart that lives on a separate object and leaves the collider off; Activate
  // is what turns it on.
  combo->Setup(heart);
  EXPECT_FALSE(combo->_Body->enabled()) << "off until the combo jump begins";
  combo->Activate();
  EXPECT_TRUE(combo->_Body->enabled());
  Step(1);
  combo->OnHit(Hit());
  EXPECT_FALSE(combo->_Body->enabled());
  EXPECT_EQ(game_->HeartNum(), 0) << "HeartMax is 0: the count stays clamped";
  // The count cannot show the pick-up here because it is clamped to 0, so the heart's change of
  // layer serves as the evidence.
  EXPECT_EQ(small->layer(), Frostline::App::Layer::Number(Frostline::App::Layer::UIOverray))
      << "the heart took off";
}

TEST_F(HeartItemsTest, VisibleFromTwentyAheadToFiveBehind) {
  // Bounds of the tuning (forward 20, back 5) with and without the offsets.
  struct Case {
    float x, fwdOffset, backOffset;
    bool visible;
  } cases[] = {{20.0f, 0, 0, true}, {20.01f, 0, 0, false}, {-5.0f, 0, 0, true}, {-5.01f, 0, 0, false},
               {0.0f, 0, 0, true},  {24.0f, 4, 0, true},   {-7.0f, 0, 2, true}, {-7.1f, 0, 2, false}};
  // x is the item's distance ahead of the skater, negative when behind. Both limits are inclusive
  // and each offset widens its own side: 24 passes with 20 + 4, while -7.1 fails with 5 + 2.
  for (const Case& c : cases) {
    EXPECT_EQ(Visibler::InRange(c.x, 20.0f + c.fwdOffset, 5.0f + c.backOffset), c.visible) << c.x;
  }

  // Through the component: an item at 30 along the course, the skater moving up.
  auto tuning = std::make_shared<Frostline::Data::DataGame>();
  tuning->Player.VisibleDistanceForward = 20.0f;
  tuning->Player.VisibleDistanceBack = 5.0f;
  // The hub gets its own tuning before the item is created, so the numbers below do not depend on
  // the shipped data.
  hub_->_DataGame = tuning;
  auto* bad = Item<BadHeart>("Item");
  bad->RoadData().SetDist(30.0f);
  auto* vis = bad->gameObject()->AddComponent<Visibler>();
  bad->gameObject()->SetActive(true);
  Step(1);
  EXPECT_FALSE(bad->gameObject()->activeSelf()) << "30 ahead";
  // No Step follows: a change of RoadDistance must reach the Visibler at once, even while its
  // object is inactive. Here 30 - 10 = 20, just on the forward limit.
  data_->RoadDistance.SetValue(10.0f);
  EXPECT_TRUE(bad->gameObject()->activeSelf()) << "20 ahead";
  data_->RoadDistance.SetValue(35.0f);
  EXPECT_TRUE(bad->gameObject()->activeSelf()) << "5 behind";
  data_->RoadDistance.SetValue(35.5f);
  EXPECT_FALSE(bad->gameObject()->activeSelf());
  // The back limit becomes 5 + 1 = 6, so at 36 the item is 30 - 36 = -6 away and just within it.
  vis->SetBackDistanceOffset(1.0f);
  data_->RoadDistance.SetValue(36.0f);
  EXPECT_TRUE(bad->gameObject()->activeSelf()) << "widened by the offset";

  // Without road data a Visibler stays visible.
  GameObject* plain = GameObject::Create("Plain");
  auto* lone = plain->AddComponent<Visibler>();
  // Starts false, so the final check also proves that a visible notification was sent.
  bool shown = false;
  lone->OnVisibleObservable().Subscribe([&shown](bool v) { shown = v; }).AddTo(*lone);
  Step(1);
  data_->RoadDistance.SetValue(500.0f);
  EXPECT_TRUE(shown);
}

TEST_F(HeartItemsTest, GeneratorLaysItemsAtTenTwelveAndFourteen) {
  GameObject* stage = GameObject::Create("Stage");
  GameObject* course = GameObject::Create("Course");
  course->transform()->SetParent(stage->transform(), false);
  // A quarter circle from (0,0,0) heading +Z, then +X: the direction changes along it.
  course->AddComponent<PathCreator>()->SetBezierPath(
      BezierPath({{0, 0, 0}, {0, 0, 10}, {4, 0, 18}, {12, 0, 22}, {30, 0, 22}}));
  auto* lane = course->AddComponent<Lanesmith>();

  auto* gen = Item<ItemGenerator>("Generator");
  // The generator shares a parent with the course, in contrast to the second generator below,
  // which gets no parent and finds no course.
  gen->transform()->SetParent(stage->transform(), false);
  gen->_Type = ItemGenerator::Type::Bad;
  gen->_Num = 3;
  gen->_Interval = 2.0f;
  gen->_Pos = 10.0f;
  gen->_Pose = Pose::C;
  gen->_TemplateBadHeart =
      Inline(R"({"Name": "Bad", "Components": [{"Type": "Frostline.App.Game.Gimmick.BadHeart"}]})");
  gen->gameObject()->SetActive(true);
  Step(1);

  ASSERT_EQ(gen->_Hearts.size(), 3u);
  ASSERT_EQ(gen->transform()->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const float dist = 10.0f + 2.0f * float(i);
    // The expected point is worked out separately from the generator. The distance and branches
    // must be set before GetPointDirection, which fills in Pos and Dir.
    Lanesmith::RoadData road;
    road.SetDist(dist);
    road.Setup(lane->Branches());
    lane->GetPointDirection(road);
    const auto& set = gen->_Hearts[size_t(i)];
    EXPECT_FLOAT_EQ(set.Dist, dist);
    EXPECT_NEAR(glm::distance(set.Pos, road.Pos), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(set.Quat * Vec3::forward, glm::normalize(road.Dir)), 0.0f, 1e-4f)
        << "faces the course";
    // Children are laid in the same order as _Hearts, so index i refers to the same item in both.
    auto* item = gen->transform()->GetChild(i)->gameObject()->GetComponent<BadHeart>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Pose(), Pose::C);
    EXPECT_FLOAT_EQ(item->RoadData().Dist(), dist);
    EXPECT_NEAR(glm::distance(item->transform()->position(), road.Pos), 0.0f, 1e-4f);
  }
  // The generator itself moves to the first item's point, while the items keep their positions on
  // the course.
  EXPECT_NEAR(glm::distance(gen->transform()->position(), gen->_Hearts[0].Pos), 0.0f, 1e-4f);

  // Without a course nothing is laid.
  auto* lost = Item<ItemGenerator>("Lost");
  lost->_Type = ItemGenerator::Type::Bad;
  lost->_TemplateBadHeart = gen->_TemplateBadHeart;
  lost->gameObject()->SetActive(true);
  Step(1);
  // A missing course must leave the generator empty, even though its template is set.
  EXPECT_TRUE(lost->_Hearts.empty());
  EXPECT_EQ(lost->transform()->childCount(), 0);
}

}  // namespace
