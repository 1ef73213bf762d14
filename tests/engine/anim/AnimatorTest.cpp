/*
 * Drives an Animator through a small JSON controller and checks the state it reaches, the
 * transforms it writes and the events it sends. The fixture builds the object tree that the
 * controller's track paths name, then attaches the parsed controller; a test sets parameters or
 * calls Play, lets time pass and reads the result. Step and StepSeconds advance the world frame by
 * frame, while a direct Tick gives the animator one exact time step. The two loader tests at the
 * end use no world and check clip sharing and error messages.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include "engine/anim/AnimationLoadError.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Base layer: Idle (1 s loop, footstep events) -> Pose (blend of three arm heights by "Pose") on
// IsMove; Jump (0.5 s, once) from any state on the IsJump trigger, back to Idle at its end;
// Idle -> End when Count > 2 at the middle of an Idle pass.
const char* kController = R"({
  "name": "Test",
  "parameters": [
    {"name": "Pose", "type": "float", "default": 0},
    {"name": "IsJump", "type": "trigger"},
    {"name": "IsMove", "type": "bool"},
    {"name": "Count", "type": "int", "default": 1},
    {"name": "Fade", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "tag": "Ground", "loop": true, "clip": {
        "length": 1,
        "tracks": [{"path": "Body", "position": {"x": {"tangents": "linear", "keys": [[0, 0], [1, 10]]}}}],
        "events": [{"time": 0.25, "function": "Step", "argument": "L"},
                   {"time": 0.75, "function": "Step", "argument": "R"}]}},
      {"name": "Pose", "tag": "Ground", "loop": true, "blendTree": {"parameter": "Pose", "children": [
        {"threshold": 0,   "clip": {"tracks": [{"path": "Body/ArmL", "position": {"y": 0}, "euler": {"z": 0}}]}},
        {"threshold": 0.5, "clip": {"tracks": [{"path": "Body/ArmL", "position": {"y": 1}, "euler": {"z": 90}}]}},
        {"threshold": 1,   "clip": {"tracks": [{"path": "Body/ArmL", "position": {"y": 4}, "euler": {"z": 90}}]}}]}},
      {"name": "Jump", "tag": "Air", "speed": 1, "clip": {"length": 0.5,
        "tracks": [{"path": "Body", "position": {"y": 2}}],
        "events": [{"time": 0.5, "function": "Land"}]}},
      {"name": "End", "tag": "End", "clip": {"length": 1, "tracks": []}},
      {"name": "Slow", "clip": {"length": 1, "tracks": [{"path": "Body", "position": {"x": 8}}]}}
    ],
    "transitions": [
      {"from": "Idle", "to": "Pose", "conditions": [{"parameter": "IsMove", "mode": "equals", "value": true}]},
      {"from": "Idle", "to": "End", "hasExitTime": true, "exitTime": 0.5,
       "conditions": [{"parameter": "Count", "mode": "greater", "value": 2}]},
      {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Slow", "duration": 0.5, "conditions": [{"parameter": "Fade"}]}
    ],
    "anyStateTransitions": [{"to": "Jump", "conditions": [{"parameter": "IsJump"}]}]
  }]
})";

// Keeps the animation events in the order they arrive, so a test can compare the whole sequence at
// once. It has to sit on the same object as the Animator here, and tests clear the list between
// phases.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnAnimationEvent(const std::string& function, const std::string& argument) override {
    // The argument is joined on only when there is one: Step with L is stored as "Step:L", Land
    // without an argument as "Land".
    calls.push_back(function + (argument.empty() ? "" : ":" + argument));
  }
};

// Each test gets a fresh figure, Skater > Body > ArmL, with a recorder and an animator on the
// root. The object names must match the track paths "Body" and "Body/ArmL", which are relative to
// that root, or the clips would move nothing.
class AnimatorTest : public FrostlineTest::WorldFixture {
 protected:
  void SetUp() override {
    controller_ = AnimatorController::Parse(kController, "test.controller.json");
    model_ = GameObject::Create("Skater");
    body_ = GameObject::Create("Body")->transform();
    body_->SetParent(model_->transform());
    arm_ = GameObject::Create("ArmL")->transform();
    arm_->SetParent(body_);
    // This is the arm's rest pose, set before the controller is attached. Later tests count on it:
    // x stays 0.5 because no clip animates it, and y must return to 7 when the controller is
    // swapped.
    arm_->SetLocalPosition({0.5f, 7.0f, 0.0f});
    recorder_ = model_->AddComponent<Recorder>();
    animator_ = model_->AddComponent<Animator>();
    animator_->SetRuntimeAnimatorController(controller_);
  }
  // The state info can only be asked whether it has a given name, so this tries the five names of
  // kController in turn. A state of another controller gives "?", which is why the swap test
  // checks a tag instead.
  std::string State() const {
    const AnimatorStateInfo info = animator_->GetCurrentAnimatorStateInfo(0);
    for (const char* n : {"Idle", "Pose", "Jump", "End", "Slow"}) {
      if (info.IsName(n)) return n;
    }
    return "?";
  }

  std::shared_ptr<AnimatorController> controller_;
  GameObject* model_ = nullptr;
  Transform* body_ = nullptr;
  Transform* arm_ = nullptr;
  Recorder* recorder_ = nullptr;
  Animator* animator_ = nullptr;
};

// Follows one trigger through its life: it reads as true until a transition uses it, then false.
// If it stayed set, the any-state transition would restart Jump after the return to Idle.
TEST_F(AnimatorTest, TriggerFiresTransitionAndIsConsumed) {
  Step(2);
  EXPECT_EQ(State(), "Idle");
  animator_->SetTrigger("IsJump");
  EXPECT_TRUE(animator_->GetBool("IsJump"));
  Step(1);
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(animator_->GetBool("IsJump")) << "the transition consumed its trigger";
  EXPECT_FLOAT_EQ(body_->localPosition().y, 2.0f) << "the jump pose applies in the frame it starts";
  // Jump leaves at its end and the consumed trigger does not send it back.
  StepSeconds(0.6);
  EXPECT_EQ(State(), "Idle");
  // Idle animates only the body's x, so the 2 that Jump wrote to y has to fall back to the rest
  // value 0.
  EXPECT_FLOAT_EQ(body_->localPosition().y, 0.0f);

  // A trigger reset before the animator runs fires nothing.
  animator_->SetTrigger("IsJump");
  animator_->ResetTrigger("IsJump");
  Step(1);
  EXPECT_EQ(State(), "Idle");
}

// Jump lasts 0.5 s and leaves at normalized time 1. After 0.4 s it is at about 0.8 and holds;
// another 0.15 s takes it past 1.
TEST_F(AnimatorTest, ExitTimeHoldsTransition) {
  animator_->SetTrigger("IsJump");
  Step(1);
  ASSERT_EQ(State(), "Jump");
  StepSeconds(0.4);  // 0.5 s clip, exit at its end
  EXPECT_EQ(State(), "Jump");
  StepSeconds(0.15);
  EXPECT_EQ(State(), "Idle");

  // Idle -> End needs Count > 2 and waits for the middle of an Idle pass, even once Count is set.
  animator_->Play("Idle", 0, 0.6f);
  // The condition holds from here on, so only the exit time keeps Idle in place. In a looping
  // state exit time 0.5 comes round once a pass, at 0.5, 1.5 and so on; starting from 0.6, the
  // first one reached is 1.5.
  animator_->SetInteger("Count", 3);
  StepSeconds(0.3);  // 0.6 -> 0.9: the pass's middle is behind
  EXPECT_EQ(State(), "Idle");
  StepSeconds(0.5);  // 0.9 -> 1.4: not yet
  EXPECT_EQ(State(), "Idle");
  StepSeconds(0.15);  // crosses 1.5
  EXPECT_EQ(State(), "End");
}

TEST_F(AnimatorTest, StateTagAndNormalizedTime) {
  // A step is one sixtieth of a second, so 30 steps take the 1 s Idle clip to 0.5, where the
  // linear x track from 0 to 10 gives 5.
  Step(30);
  AnimatorStateInfo info = animator_->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsTag("Ground"));
  EXPECT_FALSE(info.IsTag("End"));
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_NEAR(body_->localPosition().x, 5.0f, 1e-3f) << "the clip is sampled at the state's time";
  // Normalized time isn't wrapped for a loop: the whole part counts finished passes and the
  // fraction is the place in the current one, so 90 steps in all read 1.5.
  Step(60);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3f) << "loops count up";

  // Play jumps at once to a state and time; a non-looping state keeps counting past its end.
  animator_->Play("End", 0, 0.75f);
  info = animator_->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsTag("End"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.75f);
  StepSeconds(0.5);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-3f);
  // Playing the same state with the default time keeps it.
  animator_->Play("End");
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-3f);
  // A layer index out of range gives an info that matches no tag, rather than an error.
  EXPECT_FALSE(animator_->GetCurrentAnimatorStateInfo(3).IsTag("End")) << "no such layer";
}

TEST_F(AnimatorTest, ParameterHashesAndUndeclaredNames) {
  // Hashes are signed 32-bit values, while the FNV constants are written unsigned and lie above
  // the signed maximum, hence the casts. An empty string leaves the offset basis unchanged.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int32_t>(2166136261u)) << "FNV-1a offset basis";
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int32_t>(0xe40c292cu));
  EXPECT_TRUE(animator_->HasParameter(Animator::StringToHash("Pose")));
  EXPECT_FALSE(animator_->HasParameter(Animator::StringToHash("Nope")));
  EXPECT_FALSE(animator_->HasParameter(Animator::StringToHash("pose"))) << "names are case-sensitive";
  EXPECT_EQ(animator_->GetInteger("Count"), 1) << "declared default";
  // Setting an undeclared parameter neither fails nor creates it: the later reads still give 0 and
  // false.
  animator_->SetFloat("Nope", 3.0f);
  animator_->SetTrigger("Nope");
  EXPECT_FLOAT_EQ(animator_->GetFloat("Nope"), 0.0f);
  EXPECT_FALSE(animator_->GetBool("Nope"));
  animator_->SetFloat("Pose", 0.3f);
  EXPECT_FLOAT_EQ(animator_->GetFloat("Pose"), 0.3f);
  // This animator has no game object and no controller, and a parameter query must still work on
  // it.
  Animator bare;
  EXPECT_FALSE(bare.HasParameter(Animator::StringToHash("Pose"))) << "no controller declares nothing";
}

// The two children around the parameter are mixed in proportion. Pose 0.25 lies halfway between
// thresholds 0 and 0.5, so y is (0 + 1) / 2 = 0.5 and z is 45 degrees; 0.75 gives (1 + 4) / 2 =
// 2.5. Above the last threshold, 1.7 is held to the last child.
TEST_F(AnimatorTest, BlendTreeByPose) {
  animator_->SetBool("IsMove", true);
  struct Case {
    float pose;
    float armY;
    float armZ;
  };
  const Case cases[] = {{0.0f, 0.0f, 0.0f},   {0.25f, 0.5f, 45.0f}, {0.5f, 1.0f, 90.0f},
                        {0.75f, 2.5f, 90.0f}, {1.0f, 4.0f, 90.0f},  {1.7f, 4.0f, 90.0f}};
  for (const Case& c : cases) {
    animator_->SetFloat("Pose", c.pose);
    Step(1);
    // IsMove is never cleared and Pose has no transition out, so one state serves all the cases
    // and only the blend changes.
    ASSERT_EQ(State(), "Pose");
    EXPECT_NEAR(arm_->localPosition().y, c.armY, 1e-4f) << "Pose " << c.pose;
    EXPECT_NEAR(arm_->localEulerAngles().z, c.armZ, 0.05f) << "Pose " << c.pose;
    EXPECT_FLOAT_EQ(arm_->localPosition().x, 0.5f) << "unanimated components keep the rest pose";
  }
}

// A pose that holds still is not blended again, yet it is written every frame over whatever
// moved the bone, and follows a new blend parameter at once.
TEST_F(AnimatorTest, AStillPoseIsWrittenAgainEveryFrame) {
  animator_->SetBool("IsMove", true);
  animator_->SetFloat("Pose", 0.5f);
  Step(3);
  ASSERT_EQ(State(), "Pose");
  ASSERT_NEAR(arm_->localPosition().y, 1.0f, 1e-4f);
  arm_->SetLocalPosition({0.5f, -3.0f, 0.0f});
  // The identity rotation, with w first. Along with y = -3 it stands for outside code moving the
  // bone while the animator's own inputs stay the same.
  arm_->SetLocalRotation(Quaternion(1, 0, 0, 0));
  Step(1);
  EXPECT_NEAR(arm_->localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(arm_->localEulerAngles().z, 90.0f, 0.05f);
  animator_->SetFloat("Pose", 1.0f);
  Step(1);
  EXPECT_NEAR(arm_->localPosition().y, 4.0f, 1e-4f);
}

TEST_F(AnimatorTest, ClipEventsOncePerLoopPass) {
  StepSeconds(2.5);  // passes 0.25, 0.75, 1.25, 1.75, 2.25
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"Step:L", "Step:R", "Step:L", "Step:R", "Step:L"}));
  recorder_->calls.clear();
  // One long step that covers several passes still sends each pass's events once.
  animator_->Tick(2.0f);  // 2.5 -> 4.5
  // Within one update the calls are grouped by event, not sorted by time. The step crosses 2.75
  // (R), 3.25 (L), 3.75 (R) and 4.25 (L), yet both L calls come first, as L is listed first in the
  // clip.
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"Step:L", "Step:L", "Step:R", "Step:R"}));
  recorder_->calls.clear();

  // A non-looping clip sends its end event once, however long it is held.
  animator_->Play("End", 0, 0.0f);
  // Starting from End, which has no events, keeps Idle's footsteps out of the record. Land sits at
  // 0.5 s, the very moment Jump may leave, and must still be sent before Idle takes over.
  animator_->SetTrigger("IsJump");
  StepSeconds(0.45);
  EXPECT_TRUE(recorder_->calls.empty());
  StepSeconds(0.1);
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"Land"}));

  // Disabled receivers hear nothing.
  recorder_->calls.clear();
  // The animator itself keeps running: the next second of Idle passes both footstep times, so an
  // empty list shows that the receiver was skipped.
  recorder_->SetEnabled(false);
  StepSeconds(1.0);
  EXPECT_TRUE(recorder_->calls.empty());
}

// Calls Tick directly because the fade weights need exact times. The fade lasts 0.5 s, and both
// states count as active until it ends.
TEST_F(AnimatorTest, CrossFadeBlendsSourceAndDestination) {
  animator_->Play("Idle", 0, 0.5f);
  animator_->SetTrigger("Fade");
  // A zero step still evaluates transitions, so the fade begins here with Idle at exactly 0.5 and
  // no fade time used.
  animator_->Tick(0.0f);
  ASSERT_TRUE(animator_->IsInTransition(0));
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "current is the state being left";
  EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("Slow"));
  animator_->Tick(0.25f);  // half way: Idle at 0.75 (x = 7.5) and Slow (x = 8)
  // Idle goes on playing while it fades out: 0.5 + 0.25 = 0.75 gives x = 7.5. At equal weights
  // with Slow's 8 the result is 7.75.
  EXPECT_NEAR(body_->localPosition().x, 0.5f * 7.5f + 0.5f * 8.0f, 1e-3f);
  animator_->Tick(0.25f);
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_EQ(State(), "Slow");
  EXPECT_NEAR(body_->localPosition().x, 8.0f, 1e-4f);
}

TEST_F(AnimatorTest, EnabledFlagAndControllerSwap) {
  Step(6);
  const float t = animator_->GetCurrentAnimatorStateInfo(0).normalizedTime;
  animator_->SetEnabled(false);
  Step(10);
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, t) << "a disabled animator holds";
  animator_->SetEnabled(true);
  Step(1);
  EXPECT_GT(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, t);

  // The new controller brings its own parameters and states; the old animated pose is undone.
  animator_->SetFloat("Pose", 1.0f);
  animator_->SetBool("IsMove", true);
  Step(1);
  ASSERT_EQ(State(), "Pose");
  // This controller names no default state, so its only state becomes current as soon as it is
  // attached. It animates the arm's scale alone, which lets the checks below tell restored
  // channels from animated ones.
  auto other = AnimatorController::Parse(R"({
    "parameters": [{"name": "Wave", "type": "float", "default": 0.25}],
    "layers": [{"states": [{"name": "Wave", "tag": "Bonus", "loop": true,
      "clip": {"length": 2, "tracks": [{"path": "Body/ArmL", "scale": {"x": 3}}]}}]}]})",
                                         "bonus.controller.json");
  animator_->SetRuntimeAnimatorController(other);
  // These checks come before the next step on purpose: parameters, current state and rest pose
  // must all change inside the swap itself.
  EXPECT_FALSE(animator_->HasParameter(Animator::StringToHash("Pose")));
  EXPECT_FLOAT_EQ(animator_->GetFloat("Wave"), 0.25f);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsTag("Bonus"));
  EXPECT_FLOAT_EQ(arm_->localPosition().y, 7.0f) << "rest pose restored";
  Step(1);
  EXPECT_FLOAT_EQ(arm_->localScale().x, 3.0f);
  EXPECT_FLOAT_EQ(arm_->localPosition().y, 7.0f) << "channels the new controller leaves alone stay";
  EXPECT_FLOAT_EQ(body_->localPosition().x, 0.0f);
  // Neither switching the animator off and on nor swapping its controller may register it with the
  // system a second time.
  EXPECT_EQ(world().GetSystem<AnimatorSystem>()->animatorCount(), 1u);
}

// The upper layer moves each channel it animates from the base value toward its own by the layer's
// weight: 2 + (10 - 2) * 0.5 = 6, with 10 at full weight and 2 at none.
TEST_F(AnimatorTest, UpperLayerOverridesByItsWeight) {
  auto layered = AnimatorController::Parse(R"({"layers": [
    {"name": "Base", "states": [{"name": "A", "clip": {"tracks": [
      {"path": "Body", "position": {"x": 2}}, {"path": "Body/ArmL", "position": {"z": 3}}]}}]},
    {"name": "Upper", "weight": 0.5, "states": [{"name": "B", "clip": {"tracks": [
      {"path": "Body", "position": {"x": 10}}]}}]}]})",
                                           "layers.controller.json");
  animator_->SetRuntimeAnimatorController(layered);
  struct Case {
    float weight;
    float bodyX;
  };
  for (const Case& c : {Case{0.5f, 6.0f}, Case{1.0f, 10.0f}, Case{0.0f, 2.0f}}) {
    animator_->SetLayerWeight(1, c.weight);
    Step(1);
    EXPECT_NEAR(body_->localPosition().x, c.bodyX, 1e-4f) << "upper weight " << c.weight;
    EXPECT_NEAR(arm_->localPosition().z, 3.0f, 1e-4f) << "channels the upper layer leaves keep the base pose";
  }
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(0), 1.0f);
}

// Destroys its own object from inside the event callback, while the animator that sent the event
// is still being updated.
class SelfDestroyer : public Behaviour {
 public:
  void OnAnimationEvent(const std::string&, const std::string&) override {
    Object::DestroyImmediate(gameObject());
  }
};

TEST_F(AnimatorTest, EventReceiverMayDestroyTheAnimatedObject) {
  model_->AddComponent<SelfDestroyer>();
  // The fixture's raw pointers can't tell that their object is gone, so the test watches it
  // through a Ref, which turns false on destruction. After the first footstep model_ and its
  // siblings must not be used.
  Ref<GameObject> model(model_);
  StepSeconds(0.3);  // the first footstep destroys the figure in the middle of the animator pass
  EXPECT_FALSE(model);
  // Further frames check that the system dropped the animator and doesn't visit it again.
  Step(3);
  EXPECT_EQ(world().GetSystem<AnimatorSystem>()->animatorCount(), 0u);
}

TEST(AnimatorLoad, FileWithClipReferences) {
  auto c = AnimatorController::Load(std::string(FROSTLINE_TEST_FIXTURES) + "/anim/Wave.controller.json");
  ASSERT_EQ(c->layers.size(), 1u);
  const AnimatorState& s = c->layers[0].states[0];
  ASSERT_EQ(s.motions.size(), 2u);
  // Compares the pointers, not the contents: both motions must hold the same clip object.
  EXPECT_EQ(s.motions[0].clip, s.motions[1].clip) << "one load shares a clip named twice";
  EXPECT_TRUE(s.loop) << "the state takes the clip's loop flag";
  EXPECT_FLOAT_EQ(s.motions[0].clip->length, 1.5f);
  EXPECT_EQ(c->bindingPaths, (std::vector<std::string>{"Arm"}));
}

// Each message starts with the file label and the path of the offending field, with array indices,
// such as layers[0].transitions[0].to. The expected text is searched for as a substring, so a case
// may give just the beginning.
TEST(AnimatorLoad, ErrorsNameFileAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{", "bad.json: not valid JSON"},
      {R"({"layers": []})", "bad.json: layers: expected a non-empty array"},
      {R"({"layers": [{"states": [{"name": "A", "clip": {}}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
       "bad.json: layers[0].transitions[0].to: unknown state 'B'"},
      {R"({"layers": [{"states": [{"name": "A", "clip": {}}], "anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]})",
       "bad.json: layers[0].anyStateTransitions[0].conditions[0].parameter: undeclared parameter 'X'"},
      {R"({"parameters": [{"name": "P", "type": "double"}], "layers": [{"states": [{"name": "A"}]}]})",
       "bad.json: parameters[0].type: expected"},
      {R"({"parameters": [{"name": "P", "type": "float"}], "layers": [{"states": [{"name": "A"}], "anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "if"}]}]}]})",
       "bad.json: layers[0].anyStateTransitions[0].conditions[0].mode: \"if\" needs a bool or trigger"},
      {R"({"layers": [{"states": [{"name": "A", "clip": {"tracks": [{"path": "X", "position": {"q": 1}}]}}]}]})",
       "bad.json: layers[0].states[0].clip.tracks[0].position.q: unknown axis"},
      {R"({"layers": [{"states": [{"name": "A", "clip": {"tracks": [{"rotation": {"x": 0, "y": 0, "z": 0}}]}}]}]})",
       "bad.json: layers[0].states[0].clip.tracks[0].rotation.w: missing"},
      {R"({"layers": [{"states": [{"name": "A", "clip": {"tracks": [{"position": {"x": [[1, 0], [0, 1]]}}]}}]}]})",
       "bad.json: layers[0].states[0].clip.tracks[0].position.x: key times must increase"},
      {R"({"layers": [{"states": [{"name": "A", "clip": "Missing.clip.json"}]}]})",
       "bad.json: layers[0].states[0].clip: clip references need a clip resolver"},
      {R"({"layers": [{"states": [{"name": "A", "speeed": 2}]}]})",
       "bad.json: layers[0].states[0].speeed: unknown field"},
  };
  for (const Case& c : cases) {
    try {
      AnimatorController::Parse(c.text, "bad.json");
      // Reached only when Parse accepts the bad text. An exception of another type isn't caught
      // below and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AnimationLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // Load can follow clip references, which Parse with text alone refuses. Its error therefore has
  // to carry both levels: the controller's field that names the clip, and the reason the clip file
  // failed.
  try {
    AnimatorController::Load(std::string(FROSTLINE_TEST_FIXTURES) + "/anim/Broken.controller.json");
    ADD_FAILURE() << "a missing clip file was accepted";
  } catch (const AnimationLoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Broken.controller.json: layers[0].states[0].clip: clip 'NoSuch.clip.json'"),
              std::string::npos)
        << what;
    EXPECT_NE(what.find("cannot open"), std::string::npos) << what;
  }
}

}  // namespace
