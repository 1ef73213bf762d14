/*
 * Drives a skater along small test courses frame by frame and checks how distance, speed, action
 * and game status change together. Tests act through the hub's SetAction and SetEvent or the
 * game's SetStatus, step the clock, then read the road position, the skater's data record and the
 * transforms. Many reactions are checked before the next step, since they happen inside the call;
 * movement needs frames to pass. The numbers rest on 60 frames per second and a base speed of 5
 * units per second, about 0.083 units a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SkaterFixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rx/Rx.h"
#include "game/actor/collision/Dead.h"
#include "game/actor/collision/IHit.h"

using namespace Engine;
using namespace Frostline::App::Game::Actor;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
namespace Collision = Frostline::App::Game::Collision;

namespace {

class MoverTest : public FrostlineTest::SkaterFixture {
 protected:
  void SetUp() override {
    // The course is built first so that it is already there when the new skater's mover looks for
    // one.
    course_ = MakeCourse("Course", Straight(200.0f));
    s_ = MakeSkater();
  }
  // GameMode is static and outlives the fixture. The speed table ends in Bonus mode, which could
  // otherwise carry over into later tests.
  void TearDown() override { GameController::GameMode = GameMode::Default; }

  // Events are gathered in events_, which Count reads. The subscription is tied to the hub, so it
  // ends with that skater, and a test that makes a new one has to subscribe again.
  std::vector<Event> RecordEvents() {
    std::vector<Event>* out = &events_;
    s_.hub->OnEventObservable().Subscribe([out](Event e) { out->push_back(e); }).AddTo(*s_.hub);
    return {};
  }
  int Count(Event e) const { return static_cast<int>(std::count(events_.begin(), events_.end(), e)); }

  Lanesmith* course_ = nullptr;
  Skater s_;
  std::vector<Event> events_;
};

TEST_F(MoverTest, StartsFineOnTheCourseAndMovesOnlyWhilePlaying) {
  EXPECT_EQ(s_.hub->Status(), Status::Init);
  Step(1);
  EXPECT_EQ(s_.hub->Status(), Status::Fine) << "one frame after creation";
  EXPECT_NEAR(s_.root->transform()->position().z, 0.0f, 1e-4f);
  EXPECT_EQ(s_.mover->course(), course_) << "the course with a road mesh is found by itself";
  EXPECT_EQ(s_.data->JointCoG.Get(), s_.model->Find("Hips"));
  Step(10);
  EXPECT_EQ(s_.hub->Action(), Action::None);
  // Ten frames have passed without Play, so the distance must still be exactly 0.
  EXPECT_FLOAT_EQ(s_.mover->road().Dist(), 0.0f);

  game_->SetStatus(GameStatus::Play);
  // No step lies between the status change and these checks: the hub has to react inside
  // SetStatus.
  EXPECT_TRUE(s_.hub->IsPlayable);
  EXPECT_EQ(s_.hub->Action(), Action::Move);
  Step(60);
  // 60 frames at 5 units per second give 5 units; the tolerance of 0.1 leaves room for one frame
  // more or less.
  EXPECT_NEAR(s_.mover->road().Dist(), 5.0f, 0.1f);
  // The straight course starts at z 0 and runs along z, so the distance and the z position are the
  // same number.
  EXPECT_NEAR(s_.root->transform()->position().z, s_.mover->road().Dist(), 1e-3f);
  EXPECT_FLOAT_EQ(s_.data->RoadDistance.Value(), s_.mover->road().Dist());

  game_->SetStatus(GameStatus::GameOver);
  const float stopped = s_.mover->road().Dist();
  Step(10);
  EXPECT_FALSE(s_.hub->IsPlayable);
  EXPECT_FLOAT_EQ(s_.mover->road().Dist(), stopped);
}

TEST_F(MoverTest, SpeedGrowsWithSuccessesUpToTheCapInEachMode) {
  Play();
  struct Case {
    GameMode mode;
    int successes;
    float speed;
  };
  // Default mode starts at 5 and gains 1 per success up to 8: two successes give 5 + 2 = 7. Bonus
  // mode starts at 3 and gains 0.5 up to 4: one success gives 3.5. The 50 would overshoot both
  // caps by far.
  const Case cases[] = {
      {GameMode::Default, 0, 5.0f}, {GameMode::Default, 2, 7.0f}, {GameMode::Default, 50, 8.0f},
      {GameMode::Bonus, 0, 3.0f},   {GameMode::Bonus, 1, 3.5f},   {GameMode::Bonus, 50, 4.0f},
  };
  for (const Case& c : cases) {
    GameController::GameMode = c.mode;
    s_.data->PoseSuccessCount = c.successes;
    // Speed is worked out again in a moving frame, so a changed mode or count shows up after one
    // step.
    Step(1);
    EXPECT_FLOAT_EQ(s_.data->Speed, c.speed) << "mode " << static_cast<int>(c.mode) << ", " << c.successes;
  }
}

TEST_F(MoverTest, RewardedSuccessesStartTheSpinAndItsEndResetsTheSpeed) {
  Play();
  // The camera gets an animator whose controller knows just the IsLevelup trigger. Its single
  // state has no transition to use the trigger up, so it stays readable through GetBool until it
  // is reset.
  auto anim = s_.root->transform()->Find("CameraRig/Camera")->gameObject()->AddComponent<Animator>();
  anim->SetRuntimeAnimatorController(AnimatorController::Parse(
      R"({"parameters": [{"name": "IsLevelup", "type": "trigger"}], "layers": [{"states": [{"name": "Idle"}]}]})",
      "camera.controller.json"));
  RecordEvents();
  s_.hub->SetEvent(Event::PoseSuccessRewarded);
  s_.hub->SetEvent(Event::PoseSuccessRewarded);
  EXPECT_TRUE(anim->GetBool("IsLevelup")) << "each counted success fires the camera";
  // Reset by hand, or the check after the third success would pass on the trigger left by the
  // first two.
  anim->ResetTrigger("IsLevelup");
  EXPECT_FALSE(s_.data->IsSpin);
  s_.hub->SetEvent(Event::PoseSuccessRewarded);
  // The third one starts the spin within the same reaction.
  EXPECT_TRUE(s_.data->IsSpin);
  EXPECT_EQ(Count(Event::Spin), 1);
  EXPECT_TRUE(anim->GetBool("IsLevelup"));
  EXPECT_FLOAT_EQ(s_.data->SpinTimer, 1.0f);
  anim->ResetTrigger("IsLevelup");
  s_.hub->SetEvent(Event::PoseSuccessRewarded);
  EXPECT_EQ(s_.data->PoseSuccessCount, 3) << "not counted while spinning";
  EXPECT_FALSE(anim->GetBool("IsLevelup"));
  Step(1);
  // Three counted successes give 5 + 3 = 8, which is also the cap.
  EXPECT_FLOAT_EQ(s_.data->Speed, 8.0f);

  // Turn the model away first, so that the check for the identity rotation after SpinEnd proves a
  // reset.
  s_.model->SetLocalRotation(Quat::Euler(0, 90, 0));
  s_.hub->SetEvent(Event::SpinEnd);
  EXPECT_FALSE(s_.data->IsSpin);
  EXPECT_EQ(s_.data->PoseSuccessCount, 0);
  EXPECT_NEAR(Quat::Angle(s_.model->localRotation(), Quat::identity), 0.0f, 1e-3f);
  Step(1);
  EXPECT_FLOAT_EQ(s_.data->Speed, 5.0f) << "back to the base speed in the next moving frame";
}

TEST_F(MoverTest, SpinLastsAboutTwoTimersAndHeartsExtendItUpToOneTimer) {
  Play();
  RecordEvents();
  // With two successes already on the record, the next rewarded one is the third and starts the
  // spin.
  s_.data->PoseSuccessCount = 2;
  s_.hub->SetEvent(Event::PoseSuccessRewarded);
  ASSERT_TRUE(s_.data->IsSpin);
  int frames = 0;
  // The frame limit keeps a spin that fails to end from hanging the test run.
  while (s_.data->IsSpin && frames < 1000) {
    Step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 2) << "both timers of 1 s run out, alternately";
  EXPECT_EQ(Count(Event::SpinEnd), 1);

  // Hearts: every second one adds 0.5 s to the total, never beyond the 1 s timer.
  s_.data->PoseSuccessCount = 2;
  s_.hub->SetEvent(Event::PoseSuccessRewarded);
  Step(30);  // 0.5 s of the main timer
  const float total = s_.data->SpinTotalTimer;
  // The first heart of a pair is just counted and leaves the total as it was; the second pays out
  // and sets SpinAddNum back to 0.
  s_.hub->SetEvent(Event::Heart);
  EXPECT_FLOAT_EQ(s_.data->SpinTotalTimer, total);
  s_.hub->SetEvent(Event::Heart);
  EXPECT_EQ(s_.data->SpinAddNum, 0);
  EXPECT_NEAR(s_.data->SpinTotalTimer, std::min(total + 0.5f, 1.0f), 1e-5f);
  // Another full pair would add 0.5 s again, but the total has to stay at the 1 s limit.
  s_.hub->SetEvent(Event::Heart);
  s_.hub->SetEvent(Event::Heart);
  EXPECT_FLOAT_EQ(s_.data->SpinTotalTimer, 1.0f);
}

TEST_F(MoverTest, GoalJumpPaysStepsWithHearts) {
  struct Case {
    int hearts;
    int steps;
    bool gold;
  };
  // With a maximum of 100 hearts the limits are 30, 60 and 100. 45 passes the first, giving 1
  // step; 100 reaches all three, giving 3 steps and gold; 20 passes none.
  for (const Case c : {Case{45, 1, false}, Case{100, 3, true}, Case{20, 0, false}}) {
    SCOPED_TRACE(c.hearts);
    GameObject* old = s_.root;
    // The previous case leaves its skater in the Finish action on her last step, so each case
    // starts with a new one.
    s_ = MakeSkater();
    Object::DestroyImmediate(old);
    game_->HeartMax = 100;
    game_->GoalStepNum = 0;
    game_->IsGold = false;
    // Empties the counter, which must stop at zero: the case's hearts added next have to be the
    // whole amount.
    game_->AddHeart(-1000, 0.0f);
    game_->AddHeart(c.hearts, 0.0f);
    data_->Player.GoalHeartRates = {30, 60, 100};
    Play();
    // The first entry is the landing point at height 0 and each later one is 1 higher, so the
    // final y equals the number of steps climbed.
    s_.data->GoalPosList = {{0, 0, 5}, {0, 1, 6}, {0, 2, 7}, {0, 3, 8}};
    std::vector<GameStatus> statuses;
    game_->OnStatusObservable().Subscribe([&](GameStatus s) { statuses.push_back(s); }).AddTo(*s_.hub);
    s_.hub->SetAction(Action::GoalJump);
    // 2.3 s in total: half a second for the jump, half a second for each of up to three steps, and
    // 0.3 s to spare. Cases with fewer steps finish earlier and wait.
    StepSeconds(0.5 + 3 * 0.5 + 0.3);
    EXPECT_EQ(game_->GoalStepNum, c.steps);
    EXPECT_EQ(game_->IsGold, c.gold);
    EXPECT_EQ(game_->HeartNum(), 0);
    EXPECT_EQ(statuses.back(), GameStatus::Complete);
    EXPECT_EQ(s_.hub->Action(), Action::Finish);
    EXPECT_NEAR(s_.root->transform()->position().y, static_cast<float>(c.steps), 1e-3f);
    game_->SetStatus(GameStatus::Play);
  }
}

TEST_F(MoverTest, SlopeJumpRewardsOnlyCurvesReachingTheHeightPoint) {
  struct Case {
    float curveEnd;
    int rewards;
  };
  Play();
  RecordEvents();
  // Both curves peak at height 1 and differ just in length, so the reward depends on how far the
  // curve reaches and not on how high it goes.
  for (const Case c : {Case{1.2f, 0}, Case{2.0f, 1}}) {
    SCOPED_TRACE(c.curveEnd);
    events_.clear();
    // The slope starts where she is now; the second case begins further along the course than the
    // first.
    s_.data->SlopePos = s_.mover->road().Dist();
    s_.data->JumpCurve = AnimationCurve{{0.0f, 0.0f}, {c.curveEnd * 0.5f, 1.0f}, {c.curveEnd, 0.0f}};
    s_.data->Speed = 30.0f;  // large steps: 0.5 units per frame
    s_.hub->SetAction(Action::SlopeJump);
    EXPECT_EQ(s_.rig->parent(), s_.model) << "the camera follows the jump";
    float peak = 0.0f;
    // Bounded at 30 frames, so a jump that never ends fails the action check below instead of
    // looping forever.
    for (int i = 0; i < 30 && s_.hub->Action() == Action::SlopeJump; ++i) {
      Step(1);
      peak = std::max(peak, s_.model->localPosition().y);
    }
    EXPECT_EQ(s_.hub->Action(), Action::Move);
    EXPECT_EQ(Count(Event::PoseSuccessRewarded), c.rewards);
    EXPECT_GT(peak, 0.5f);
    EXPECT_EQ(s_.rig->parent(), s_.root->transform());
  }
}

TEST_F(MoverTest, ComboJumpSlowsTimeLiftsTheModelAndEndsBackOnTheCourse) {
  data_->Player.JumpComboTimeScale = 0.4f;
  data_->Player.JumpComboDistance2 = 2.0f;
  // The model rises along the first curve between the two gates, then comes down along the second
  // over JumpComboDistance2. Linear curves make the expected height a plain fraction of the
  // distance covered.
  data_->Player.JumpComboYBefore = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  data_->Player.JumpComboYAfter = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  Play();
  Step(6);
  const float d = s_.mover->road().Dist();
  s_.data->JumpComboDistA = d;
  // The gates are 3 units apart and the descent takes 2 more, so the combo runs from d to d + 5.
  s_.data->JumpComboDistB = d + 3.0f;
  s_.hub->SetAction(Action::Combo);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
  EXPECT_EQ(s_.rig->parent(), s_.model);

  // Half way to the second gate she is half way up.
  while (s_.mover->road().Dist() < d + 1.5f) Step(1);
  EXPECT_NEAR(s_.model->localPosition().y, (s_.mover->road().Dist() - d) / 3.0f, 1e-3f);
  s_.hub->SetEvent(Event::PoseSuccess);  // the second gate matched
  // Matching the second gate restores normal time at once, although the action stays Combo until
  // the descent is over.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  while (s_.hub->Action() == Action::Combo) Step(1);
  EXPECT_GE(s_.mover->road().Dist(), d + 5.0f);
  EXPECT_EQ(s_.rig->parent(), s_.root->transform());
  EXPECT_EQ(s_.hub->Action(), Action::Move);

  // A fall during the combo restores time and brings the model down before the rig goes home.
  s_.data->JumpComboDistA = s_.mover->road().Dist();
  s_.data->JumpComboDistB = s_.data->JumpComboDistA + 3.0f;
  s_.hub->SetAction(Action::Combo);
  Step(20);
  // She has to be clearly off the ground here, or the check that the fall brings the model down
  // would prove nothing.
  ASSERT_GT(s_.model->localPosition().y, 0.1f);
  s_.hub->SetAction(Action::Damage2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // Time is restored inside SetAction, but lowering the model takes a moment, so its height and
  // the rig's parent are checked later.
  StepSeconds(0.3);
  EXPECT_NEAR(s_.model->localPosition().y, 0.0f, 1e-4f);
  EXPECT_EQ(s_.rig->parent(), s_.root->transform());
}

TEST_F(MoverTest, KnockBackDrivesTheSkaterBackThenSpeedsUp) {
  Play();
  Step(60);
  const float before = s_.mover->road().Dist();
  s_.hub->SetAction(Action::Damage);
  EXPECT_FLOAT_EQ(s_.data->Speed, 0.0f);
  s_.hub->SetAction(Action::Damage);  // a second knock-back is the same action: ignored
  StepSeconds(0.55);
  // The knock-back carries her 2.5 units back along the road, though Speed itself reads 0 when it
  // starts.
  EXPECT_NEAR(s_.mover->road().Dist(), before - 2.5f, 0.05f);
  EXPECT_EQ(s_.hub->Action(), Action::Damage);
  // 1.15 s after the hit she has finished the second phase as well and is back in Move.
  StepSeconds(0.6);
  EXPECT_EQ(s_.hub->Action(), Action::Move);
  EXPECT_NEAR(s_.root->transform()->position().y, 0.0f, 1e-4f);

  // Right after the start the distance goes below 0 and the point clamps to the start.
  GameObject* old = s_.root;
  s_ = MakeSkater();
  Object::DestroyImmediate(old);
  Step(2);
  s_.hub->SetAction(Action::Move);
  Step(3);
  s_.hub->SetAction(Action::Damage);
  StepSeconds(0.55);
  // Three moving frames bring her to about 0.25, and 0.25 - 2.5 = -2.25. The road distance keeps
  // the negative value while her position stays at the start.
  EXPECT_LT(s_.mover->road().Dist(), -2.0f);
  EXPECT_NEAR(s_.root->transform()->position().z, 0.0f, 1e-3f);
}

TEST_F(MoverTest, FallSlowsToAStopAndRecoversInTwoSeconds) {
  Play();
  Step(10);
  const float s = s_.data->Speed;
  s_.hub->SetAction(Action::Damage2);
  StepSeconds(1.0);
  EXPECT_NEAR(s_.data->Speed, 0.0f, 0.2f);
  StepSeconds(0.5);
  // The speed falls to 0 during the first second and climbs back during the second, so at 1.5 s it
  // is half the starting value.
  EXPECT_NEAR(s_.data->Speed, 0.5f * s, 0.3f);
  EXPECT_EQ(s_.hub->Action(), Action::Damage2);
  StepSeconds(0.6);
  EXPECT_EQ(s_.hub->Action(), Action::Move);
}

TEST_F(MoverTest, DeadZoneEndsTheGameThroughVitalityZero) {
  GameObject* hole = GameObject::Create("Hole");
  // The trigger box spans z 2.75 to 3.25. At 5 units per second she would be near z 5 after one
  // second, so stopping below 4 shows that the hit ended the run.
  hole->transform()->SetPosition({0, 0.5f, 3});
  auto* box = hole->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({4, 2, 0.5f});
  hole->AddComponent<Collision::Dead>();
  std::vector<GameStatus> statuses;
  game_->OnStatusObservable().Subscribe([&](GameStatus s) { statuses.push_back(s); }).AddTo(*s_.hub);
  Play();
  StepSeconds(1.0);
  EXPECT_EQ(s_.hub->Vitality(), 0);
  EXPECT_EQ(s_.hub->Status(), Status::Dead);
  EXPECT_EQ(statuses.back(), GameStatus::GameOver);
  EXPECT_FALSE(s_.hub->ColliderBody->enabled());
  const float stopped = s_.mover->road().Dist();
  EXPECT_LT(stopped, 4.0f);
  Step(10);
  EXPECT_FLOAT_EQ(s_.mover->road().Dist(), stopped);
}

// Counts the skater's hits, as a gate does.
class Gate : public Behaviour, public Collision::IHit {
 public:
  int enters = 0;
  // Enter is counted alone, so further reports while the capsule is still inside the gate do not
  // raise the number.
  void OnHit(const Collision::HitParam& p) override {
    if (p.HitType == Collision::HitType::Enter) ++enters;
  }
};

TEST_F(MoverTest, FastSkaterStillTouchesEveryGateOfARow) {
  std::vector<Gate*> gates;
  for (int i = 0; i < 10; ++i) {
    GameObject* g = GameObject::Create("Gate" + std::to_string(i));
    // A gap of 1.7 is no multiple of the 0.64-unit step, so the gates fall at different points
    // within a step. The last one stands at 4 + 9 * 1.7 = 19.3, well within one second at 32 units
    // per second.
    g->transform()->SetPosition({0, 0.5f, 4.0f + 1.7f * static_cast<float>(i)});
    auto* box = g->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2, 2, 0.1f});
    gates.push_back(g->AddComponent<Gate>());
  }
  // Four times her normal 8 units/s: 0.64 units per physics step, more than a 0.4-unit capsule
  // and a 0.1-unit gate together, so an unstretched capsule would jump over gates.
  s_.attack->SetRadius(0.2f);
  data_->Player.MoveSpeed = 32.0f;
  // The cap goes up together with the base speed, so that it does not hold her below 32.
  data_->Player.SpeedMax = 32.0f;
  Play();
  StepSeconds(1.0);
  // Exactly one: zero would be a skipped gate, and two would mean that the stretched capsule
  // entered the same gate again.
  for (Gate* g : gates) EXPECT_EQ(g->enters, 1) << g->name();
  EXPECT_GT(s_.attack->height(), 0.3f) << "the capsule covers the last step's stretch";
}

TEST_F(MoverTest, PathChangeTurnsAtSixtyDegreesPerSecond) {
  // The old course goes first, so that the new skater can find just the forked one.
  Object::DestroyImmediate(course_->gameObject());
  course_ = MakeCourse("Forked", Straight(100.0f));
  // The side line leaves at z 10 towards (8, 0, 14), about 63 degrees off straight ahead, and
  // rejoins at z 40. That is far more than she may turn in one frame.
  Lanesmith* side =
      MakeCourse("Side", {{0, 0, 10}, {8, 0, 14}, {8, 0, 30}, {0, 0, 40}}, false, course_->transform());
  Lanesmith::BranchData b;
  b.Creator = side;
  b.StartBranchIndex = 1;
  b.EndBranchIndex = 4;
  b.Pose = Lanesmith::Pose::A;
  course_->_Branches = {b};
  GameObject* old = s_.root;
  s_ = MakeSkater();
  Object::DestroyImmediate(old);
  Play();
  s_.data->Pose = static_cast<int>(Frostline::App::Pose::B);
  float worst = 0.0f;
  Vector3 prev = s_.root->transform()->forward();
  bool sawTurn = false;
  // 200 frames at 5 units per second cover about 16.7 units, enough to pass the fork at z 10 and
  // ride part of the branch.
  for (int i = 0; i < 200; ++i) {
    Step(1);
    const Vector3 f = s_.root->transform()->forward();
    const float step = Vec3::Angle(prev, f);
    worst = std::max(worst, step);
    prev = f;
    // The turn limit would hold trivially for a skater who never turned, so also note that she was
    // on the branch while still facing more than 1 degree away from it.
    if (s_.mover->road().IsOnBranch && Vec3::Angle(f, s_.mover->road().Dir) > 1.0f) sawTurn = true;
  }
  EXPECT_TRUE(sawTurn) << "she lags the branch's direction while turning";
  EXPECT_LE(worst, 1.0f + 1e-3f) << "at most 60 degrees per second at 60 frames per second";
}

}  // namespace
