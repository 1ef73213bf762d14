// Pose gates on a small straight course: single gates, combo pairs and continuous rows, with the
// shipped gate templates and a skater hub whose hits are injected.
#include <gtest/gtest.h>

#include <algorithm>

#include "ItemTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/math/Mathf.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/actor/Lanesmith.h"
#include "game/foundation/Layer.h"
#include "game/level/gimmick/Silhouette.h"
#include "game/level/gimmick/SilhouetteContinuous.h"

namespace {

using namespace Engine;
using Frostline::App::Pose;
using namespace Frostline::App::Game::Gimmick;
using Frostline::App::Game::Actor::Action;
using Frostline::App::Game::Actor::Event;
using Frostline::App::Game::Actor::Lanesmith;

// Gives false for a null root or one with no Animator below it. A fired trigger reads as true only
// until the animator consumes it, so check it before the next Step.
bool Pending(GameObject* root, const char* trigger) {
  auto* anim = root ? root->GetComponentInChildren<Animator>(true) : nullptr;
  return anim && anim->GetBool(trigger);
}

// Fixture for the gate tests. A test builds its course and gates under the inactive stage, calls
// Start to wake them together, then feeds contacts through Touch and reads the gate, the hub, the
// heart counts and the recorded events. Anything a gate reads when it starts must be set before
// Start.
class SilhouetteTest : public FrostlineTest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    GameObject* cog = GameObject::Create("CoG");
    cog->transform()->SetParent(Skater()->transform(), false);
    cog->transform()->SetLocalPosition({0, 1, 0});
    data_->JointCoG = cog->transform();
    // Records hub events in the order they arrive. A test that runs several cases must clear the
    // list between them, or Count carries over.
    hub_->OnEventObservable().Subscribe([this](Event e) { events_.push_back(e); }).AddTo(*hub_);
    stage_ = GameObject::Create("Stage");
    stage_->SetActive(false);  // gates start once their fields are set
  }

  // A straight course along +Z under the stage.
  Lanesmith* Course() {
    GameObject* course = GameObject::Create("Course");
    course->transform()->SetParent(stage_->transform(), false);
    // The three points lie on one line from z 0 to z 100, so distance along the course equals
    // world z. That lets the tests compare a gate's z directly with its _Pos.
    course->AddComponent<PathCreator>()->SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}));
    return course->AddComponent<Lanesmith>();
  }
  // Clones a shipped prefab under the stage. The result is null if the prefab does not load or if
  // T is not on its root object, since children are not searched.
  template <class T>
  T* Gate(const char* prefab) {
    auto tpl = Assets::Load<Prefab>(prefab, nullptr);
    GameObject* go = tpl ? Instantiate(*tpl, stage_->transform(), false) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Leaving pose2 at None gives a single gate. Any other value asks for a combo pair, which also
  // needs a course to be formed.
  Silhouette* Single(Pose pose, float pos, Pose pose2 = Pose::None) {
    auto* gate = Gate<Silhouette>("Assets/Prefabs/Game/Runtime/Silhouette.prefab");
    gate->_Pose = pose;
    gate->_Pose2 = pose2;
    gate->_Pos = pos;
    return gate;
  }
  // Activation and one frame belong together: the gates have placed themselves and built their
  // parts by the time the test looks at them.
  void Start() {
    stage_->SetActive(true);
    Step(1);
  }
  // A contact of the skater's attacker with one collider.
  void Touch(GimmickBase& gate, Collider* c, Pose pose) {
    // The pose goes in before the hit is built and delivered, so the gate judges the contact with
    // the new pose. OnHit is called directly, without physics, so even a disabled or null collider
    // can be reported.
    SetPose(pose);
    auto hit = Hit();
    hit.Collider = c;
    gate.OnHit(hit);
  }
  int Count(Event e) const { return static_cast<int>(std::count(events_.begin(), events_.end(), e)); }

  GameObject* stage_ = nullptr;
  std::vector<Event> events_;
};

TEST_F(SilhouetteTest, SingleGatePaysThreeHeartsFromHerBodyATenthOfASecondApart) {
  Course();
  Silhouette* gate = Single(Pose::A, 10.0f);
  Start();
  EXPECT_NEAR(gate->transform()->position().z, 10.0f, 1e-3f) << "placed on the course";
  EXPECT_EQ(game_->HeartMax, 3);
  ASSERT_EQ(gate->hearts().size(), 3u);
  ASSERT_NE(gate->board(), nullptr);
  ASSERT_NE(gate->shadow(), nullptr);
  EXPECT_EQ(gate->board()->GetComponentInChildren<MeshRenderer>()->gameObject()->layer(),
            Frostline::App::Layer::Number(Frostline::App::Layer::Reflection));

  skater_->transform()->SetPosition({0, 0, 10});
  Touch(*gate, gate->gateCollider(), Pose::A);
  EXPECT_FALSE(gate->alive());
  EXPECT_FALSE(gate->gateCollider()->enabled());
  EXPECT_EQ(Count(Event::PoseSuccess), 1);
  EXPECT_EQ(Count(Event::PoseSuccessRewarded), 1);
  EXPECT_TRUE(Pending(gate->board(), "Attack"));
  EXPECT_TRUE(Pending(gate->shadow(), "Attack"));
  EXPECT_EQ(game_->HeartNum(), 1) << "the first heart leaves at once";
  EXPECT_TRUE(gate->hearts()[0]->gameObject()->activeSelf());
  EXPECT_FALSE(gate->hearts()[1]->gameObject()->activeSelf());
  // Hearts leave 0.1 s apart, at about 0, 0.1 and 0.2 s. The checks fall between those moments, at
  // 0.05, 0.15 and 0.25 s, so a frame of rounding does not change the counts of 1, 2 and 3.
  StepSeconds(0.05);
  EXPECT_EQ(game_->HeartNum(), 1);
  StepSeconds(0.1);
  EXPECT_EQ(game_->HeartNum(), 2);
  StepSeconds(0.1);
  EXPECT_EQ(game_->HeartNum(), 3);

  // The collider is already disabled, but Touch bypasses it, so this shows that the gate itself
  // turns the contact down.
  Touch(*gate, gate->gateCollider(), Pose::A);
  StepSeconds(0.5);
  EXPECT_EQ(game_->HeartNum(), 3) << "a passed gate takes no more contacts";
  EXPECT_EQ(Count(Event::PoseSuccess), 1);
}

TEST_F(SilhouetteTest, WrongPoseKnocksBackAndWobblesThenTheRightPoseClearsItForNothing) {
  Course();
  Silhouette* gate = Single(Pose::B, 10.0f);
  Start();
  Touch(*gate, gate->gateCollider(), Pose::C);
  EXPECT_EQ(hub_->Action(), Action::Damage);
  EXPECT_TRUE(gate->alive()) << "still to be passed";
  EXPECT_TRUE(gate->wrongPose());
  // Looks at the board in mid-swing; the later 0.6 s wait gives it time to settle.
  StepSeconds(0.15);
  SilhouetteUtil::BoyonData& boyon = gate->boyon();
  ASSERT_TRUE(boyon.Mesh);
  auto* filter = gate->board()->GetComponentInChildren<MeshFilter>();
  EXPECT_EQ(filter->sharedMesh, boyon.Mesh) << "the board bends its own copy of the mesh";
  float topShift = 0.0f, bottomShift = 0.0f;
  // Compares the bent copy with the untouched source vertices, in local z. Taking the largest
  // absolute shift makes the check independent of the direction of the swing at this moment.
  for (size_t i = 0; i < boyon.SrcVertices.size(); ++i) {
    const float dz = boyon.Mesh->vertices[i].z - boyon.SrcVertices[i].z;
    if (boyon.SrcVertices[i].y > 2.5f) topShift = std::max(topShift, std::abs(dz));
    if (boyon.SrcVertices[i].y < 0.01f) bottomShift = std::max(bottomShift, std::abs(dz));
  }
  EXPECT_GT(topShift, 0.05f) << "the top swings";
  EXPECT_FLOAT_EQ(bottomShift, 0.0f) << "the foot stays";
  StepSeconds(0.6);
  for (size_t i = 0; i < boyon.SrcVertices.size(); ++i)
    ASSERT_NEAR(boyon.Mesh->vertices[i].z, boyon.SrcVertices[i].z, 1e-4f) << "springs back";

  Touch(*gate, gate->gateCollider(), Pose::B);
  EXPECT_FALSE(gate->alive());
  EXPECT_EQ(Count(Event::PoseSuccess), 1);
  EXPECT_TRUE(Pending(gate->board(), "Attack"));
  // A full payout takes about 0.2 s, so after a whole second a count of zero means no hearts were
  // paid, not that they are late.
  StepSeconds(1.0);
  EXPECT_EQ(game_->HeartNum(), 0);
  EXPECT_EQ(Count(Event::PoseSuccessRewarded), 0);
}

TEST_F(SilhouetteTest, PassedWhileSpinningPaysAtOnceAndStaysHiddenUntilTheSpinEnds) {
  Course();
  Silhouette* gate = Single(Pose::A, 10.0f);
  // This gate is never touched. It shows that the end of the spin brings back untouched gates as
  // well as the one passed during it.
  Silhouette* ahead = Single(Pose::C, 20.0f);
  Start();
  EXPECT_TRUE(gate->board()->activeSelf());
  data_->IsSpin = true;
  // The gates follow the spin flag from frame to frame, so a change shows only after a step.
  Step(1);
  EXPECT_FALSE(gate->board()->activeSelf()) << "gates still to be passed hide during a spin";
  EXPECT_FALSE(gate->shadow()->activeSelf());

  Touch(*gate, gate->gateCollider(), Pose::B);  // the pose does not matter
  EXPECT_EQ(game_->HeartNum(), 3);
  EXPECT_FALSE(gate->alive());
  EXPECT_TRUE(events_.empty()) << "no skater events";
  EXPECT_NE(hub_->Action(), Action::Damage);
  for (const auto& h : gate->hearts()) EXPECT_FALSE(h->gameObject()->activeSelf()) << "no flights";
  Step(3);
  EXPECT_FALSE(gate->board()->activeSelf());
  EXPECT_EQ(game_->HeartDisplayNum(), 3) << "counted without display delay";

  data_->IsSpin = false;
  Step(1);
  EXPECT_TRUE(gate->board()->activeSelf());
  EXPECT_TRUE(ahead->board()->activeSelf());
}

TEST_F(SilhouetteTest, ComboPairLaunchesTheJumpAndTheSecondPoseDecidesTheTrail) {
  struct Case {
    Pose second;
    // The combo gate wants C. Answering with C releases the trail, while A counts as a miss at the
    // second gate.
    bool trail;
  } cases[] = {{Pose::C, true}, {Pose::A, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.second));
    Course();
    Silhouette* gate = Single(Pose::B, 20.0f, Pose::C);
    Start();
    const auto& p = gate->_DataGame->Player;
    ASSERT_TRUE(gate->_IsCombo);
    EXPECT_EQ(gate->heartNum(), 3 * p.JumpComboHeartRate);
    // The trail holds the hearts first counted by heartNum plus the money items, all in one list
    // with the same spacing.
    EXPECT_EQ(static_cast<int>(gate->comboHearts().size()), gate->heartNum() + p.JumpComboMoneyAmount);
    // The trail hangs along the fall of the jump, starting one spacing after the combo gate.
    const float a = 20.0f + p.JumpComboDistance;
    for (size_t i = 0; i < gate->comboHearts().size(); ++i) {
      JumpComboHeart* t = gate->comboHearts()[i].Get();
      const float d = a + p.JumpComboHeartInterval * float(i + 1);
      EXPECT_NEAR(t->transform()->position().z, d, 1e-3f);
      // The trail's bodies stay disabled until the second pose is right, so the items cannot be
      // collected before that.
      EXPECT_FALSE(t->_Body->enabled());
      ASSERT_EQ(t->transform()->childCount(), 1);
      Transform* item = t->transform()->GetChild(0);
      EXPECT_TRUE(item->gameObject()->activeSelf());
      // The curve is read at the item's share of the way from the combo gate to the landing
      // distance, then raised by 1. Only the child item is lifted; its parent keeps the course
      // position.
      const float h = p.JumpComboYAfter.Evaluate(Engine::Mathf::InverseLerp(a, a + p.JumpComboDistance2, d));
      EXPECT_NEAR(item->localPosition().y, h + 1.0f, 1e-4f);
    }
    ASSERT_NE(gate->comboBoard(), nullptr);
    EXPECT_NEAR(gate->comboBoard()->transform()->position().z, a, 1e-3f);
    EXPECT_NEAR(gate->comboShadow()->transform()->position().y, Silhouette::_ComboHeight, 1e-3f);

    Touch(*gate, gate->gateCollider(), Pose::B);
    EXPECT_EQ(hub_->Action(), Action::Combo);
    EXPECT_FLOAT_EQ(data_->JumpComboDistA, 20.0f);
    EXPECT_FLOAT_EQ(data_->JumpComboDistB, a);
    EXPECT_EQ(Count(Event::PoseSuccessRewarded), 0) << "the first gate of a pair pays nothing itself";
    EXPECT_EQ(gate->comboStage(), 0);
    Step(1);
    ASSERT_EQ(gate->comboStage(), 1) << "one frame later the collider serves the combo gate";
    EXPECT_TRUE(gate->alive());
    EXPECT_TRUE(gate->gateCollider()->enabled());
    EXPECT_NEAR(gate->gateCollider()->transform()->position().z, a, 1e-3f);

    // The same collider as before, now moved to the combo gate, so this contact is judged against
    // the second pose.
    Touch(*gate, gate->gateCollider(), c.second);
    EXPECT_FALSE(gate->alive());
    EXPECT_FALSE(gate->gateCollider()->enabled());
    for (const auto& t : gate->comboHearts()) EXPECT_EQ(t->_Body->enabled(), c.trail);
    if (c.trail) {
      EXPECT_EQ(gate->comboStage(), 2);
      EXPECT_EQ(data_->PoseSuccessCount, 1) << "counted once here and once more through the event";
      EXPECT_EQ(Count(Event::PoseSuccessRewarded), 1);
      EXPECT_EQ(Count(Event::PoseSuccess), 2);
      EXPECT_TRUE(Pending(gate->comboBoard(), "Attack"));
      EXPECT_TRUE(Pending(gate->comboShadow(), "Attack"));
    } else {
      EXPECT_EQ(hub_->Action(), Action::Damage2);
      EXPECT_EQ(data_->PoseSuccessCount, 0);
      EXPECT_TRUE(Pending(gate->comboBoard(), "IsDown"));
      EXPECT_FALSE(gate->comboShadow()->activeSelf());
    }
    // Reset for the next case.
    Object::DestroyImmediate(stage_);
    stage_ = GameObject::Create("Stage");
    stage_->SetActive(false);
    events_.clear();
    data_->PoseSuccessCount = 0;
    hub_->SetAction(Action::Move);
    game_->HeartMax = 0;
  }
}

TEST_F(SilhouetteTest, ComboPairMissedAtTheFirstGateDropsTheComboBoardOnce) {
  Course();
  Silhouette* gate = Single(Pose::A, 20.0f, Pose::B);
  Start();
  Touch(*gate, gate->gateCollider(), Pose::C);
  EXPECT_TRUE(Pending(gate->comboBoard(), "IsDown"));
  EXPECT_FALSE(gate->comboShadow()->activeSelf());
  // This step lets the animator consume the first IsDown trigger, so that a second firing would be
  // visible below.
  Step(1);
  EXPECT_FALSE(Pending(gate->comboBoard(), "IsDown")) << "consumed by the animator";
  // B is the combo gate's pose, but the first gate is still waiting for A, so this is a second
  // wrong pose.
  Touch(*gate, gate->gateCollider(), Pose::B);
  EXPECT_FALSE(Pending(gate->comboBoard(), "IsDown")) << "not fired twice";
  Touch(*gate, gate->gateCollider(), Pose::A);
  EXPECT_NE(hub_->Action(), Action::Combo) << "no reward after a wrong pose: no jump";
  // A rewarded first gate would reach stage 1 after one frame. Two frames leave no doubt that the
  // pair stays at stage 0.
  Step(2);
  EXPECT_EQ(gate->comboStage(), 0);
  for (const auto& t : gate->comboHearts()) EXPECT_FALSE(t->_Body->enabled());
}

TEST_F(SilhouetteTest, RowOfTenStopsPayingAfterAWrongPose) {
  struct Case {
    int wrongAt;  // -1: none
    int hearts;
    // With the mistake at segment 4, segments 0 to 3 pay 4 hearts and the rest pay none, although
    // they are still cleared. The rewarded event comes once, for a row with no mistake.
    int rewarded;
  } cases[] = {{4, 4, 0}, {-1, 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrongAt);
    Course();
    auto* row = Gate<SilhouetteContinuous>("Assets/Prefabs/Game/Runtime/SilhouetteContinuous.prefab");
    row->_Pos = 30.0f;
    row->_Pose = Pose::C;
    Start();
    ASSERT_EQ(row->_Silhouettes.size(), 10u);
    EXPECT_EQ(game_->HeartMax, 10);
    EXPECT_EQ(row->GetData(), &row->_Silhouettes[0].RoadData);
    for (size_t i = 0; i < 10; ++i) {
      const auto& s = row->_Silhouettes[i];
      EXPECT_EQ(s.Root->name(), std::to_string(i));
      // Segments stand half a unit apart, so the ten run from z 30 to z 34.5.
      EXPECT_NEAR(s.Root->transform()->position().z, 30.0f + 0.5f * float(i), 1e-3f);
      EXPECT_EQ(s.Shadow->activeSelf(), i == 0) << "only the next segment's figure shows";
    }
    // A hit on no segment's collider is ignored.
    Touch(*row, nullptr, Pose::A);
    EXPECT_NE(hub_->Action(), Action::Damage);

    for (int i = 0; i < 10; ++i) {
      auto& s = row->_Silhouettes[size_t(i)];
      if (i == c.wrongAt) {
        Touch(*row, s.Collider.Get(), Pose::A);
        EXPECT_EQ(hub_->Action(), Action::Damage);
        EXPECT_TRUE(s.IsActive);
      }
      // Runs for the missed segment too: a wrong pose leaves it active, and the right one then
      // clears it and hands the figure on to the next.
      Touch(*row, s.Collider.Get(), Pose::C);
      EXPECT_FALSE(s.IsActive);
      EXPECT_FALSE(s.Collider->enabled());
      if (i + 1 < 10) {
        EXPECT_TRUE(row->_Silhouettes[size_t(i + 1)].Shadow->activeSelf());
      }
    }
    StepSeconds(1.0);
    EXPECT_EQ(game_->HeartNum(), c.hearts);
    EXPECT_EQ(Count(Event::PoseSuccessRewarded), c.rewarded);
    if (c.wrongAt >= 0) {
      EXPECT_FALSE(row->_Silhouettes[size_t(c.wrongAt)].Shadow->activeSelf());
    }

    Object::DestroyImmediate(stage_);
    stage_ = GameObject::Create("Stage");
    stage_->SetActive(false);
    events_.clear();
    game_->HeartMax = 0;
    // Takes off more than was earned to empty the count. The next case expects exactly 10, which
    // relies on the total stopping at zero.
    game_->AddHeart(-100, 0.0f);
    hub_->SetAction(Action::Move);
  }
}

TEST_F(SilhouetteTest, WithoutACourseAGateStaysWhereItWasPutAndStillReacts) {
  Silhouette* gate = Single(Pose::A, 10.0f, Pose::B);
  // Set after _Pos and before Start, so the check shows that without a course the gate ignores its
  // _Pos of 10.
  gate->transform()->SetPosition({3, 0, 7});
  auto* row = Gate<SilhouetteContinuous>("Assets/Prefabs/Game/Runtime/SilhouetteContinuous.prefab");
  Start();
  EXPECT_EQ(gate->transform()->position(), Vector3(3, 0, 7));
  EXPECT_FALSE(gate->_IsCombo) << "a combo gate has nowhere to stand";
  EXPECT_EQ(gate->comboBoard(), nullptr);
  EXPECT_TRUE(gate->board()->activeSelf());
  Touch(*gate, gate->gateCollider(), Pose::A);
  StepSeconds(0.5);
  // With no pair formed, the gate pays its three hearts and the rewarded event like a single one,
  // despite its second pose.
  EXPECT_EQ(game_->HeartNum(), 3);
  EXPECT_EQ(Count(Event::PoseSuccessRewarded), 1);

  // A row makes its segments only along a course. Without one the list stays empty, and GetData
  // gives null instead of the first segment's data.
  EXPECT_TRUE(row->_Silhouettes.empty());
  EXPECT_EQ(row->GetData(), nullptr);
}

}  // namespace
