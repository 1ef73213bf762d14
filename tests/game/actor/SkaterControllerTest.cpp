// The skater's animator controller on a rig with her joint names: the three poses read clearly
// apart, and each reaction parameter leads to its own state and back.

#include "engine/core/Application.h"
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using namespace Engine;

// Builds a rig of bare joints, with no mesh, and ticks its animator by hand, so poses can be read
// as joint positions. The names and nesting matter, since the tests look joints up by path and the
// controller moves them by name.
class SkaterControllerTest : public FrostlineTest::WorldFixture {
 protected:
  SkaterControllerTest() {
    controller_ =
        AnimatorController::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/Animators/Skater.controller.json");
    model_ = GameObject::Create("Model");
    // The heights add up so that the rest pose stands on y = 0: the body is at 0.9 and each leg
    // hangs 0.45 + 0.45 below it. The crouch check on the blade relies on this.
    GameObject* body = Child("Body", model_, {0, 0.9f, 0});
    GameObject* chest = Child("Chest", body, {0, 0.1f, 0});
    Child("Head", chest, {0, 0.55f, 0});
    for (const char* side : {"L", "R"}) {
      // Her left side is at negative x, which is why the left hand is expected below zero and the
      // right hand above it.
      const float x = side[0] == 'L' ? -1.0f : 1.0f;
      GameObject* arm = Child(std::string("Arm") + side, chest, {0.22f * x, 0.45f, 0});
      GameObject* fore = Child(std::string("Forearm") + side, arm, {0, -0.3f, 0});
      Child(std::string("Hand") + side, fore, {0, -0.3f, 0});
      GameObject* leg = Child(std::string("Leg") + side, body, {0.1f * x, 0, 0});
      GameObject* shin = Child(std::string("Shin") + side, leg, {0, -0.45f, 0});
      Child(std::string("Skate") + side, shin, {0, -0.45f, 0});
    }
    // Added once all joints exist, so none is missing whenever the animator looks them up.
    animator_ = model_->AddComponent<Animator>();
    animator_->SetRuntimeAnimatorController(controller_);
  }

  static GameObject* Child(const std::string& name, GameObject* parent, Vector3 local) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
  }
  // A wrong path is reported as a failure and yields the origin, so the test carries on without
  // reading through null.
  Vector3 At(const char* path) const {
    Transform* t = model_->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->position() : Vector3(0.0f);
  }
  // Ticks the animator alone in steps of 1/60 s; the world does not advance. A call covers at
  // least the time asked for, so 0.05 s is about three ticks.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) animator_->Tick(1.0f / 60.0f);
  }
  bool In(const char* state) const { return animator_->GetCurrentAnimatorStateInfo(0).IsName(state); }
  // The state playing, or the one a cross-fade is entering.
  bool Entering(const char* state) const {
    return animator_->IsInTransition(0) ? animator_->GetNextAnimatorStateInfo(0).IsName(state) : In(state);
  }

  std::shared_ptr<AnimatorController> controller_;
  GameObject* model_ = nullptr;
  Animator* animator_ = nullptr;
};

constexpr const char* kHandL = "Body/Chest/ArmL/ForearmL/HandL";
constexpr const char* kHandR = "Body/Chest/ArmR/ForearmR/HandR";
constexpr const char* kHead = "Body/Chest/Head";
constexpr const char* kSkateL = "Body/LegL/ShinL/SkateL";

TEST_F(SkaterControllerTest, ThePoseBlendShowsThreeDistinctPostures) {
  // Pose is tested inside Skate, so the rig is first brought there through its normal start.
  animator_->SetTrigger("IsMove");
  Run(1.0f);
  ASSERT_TRUE(In("Skate"));

  animator_->SetFloat("Pose", 0.0f);  // A: arms up in a Y
  Run(0.1f);
  // Kept for the crouch check as well, where the head must come at least 0.25 below this height.
  const Vector3 headA = At(kHead);
  EXPECT_GT(At(kHandL).y, headA.y);
  EXPECT_GT(At(kHandR).y, headA.y);
  EXPECT_LT(At(kHandL).x, -0.3f);
  EXPECT_GT(At(kHandR).x, 0.3f);

  animator_->SetFloat("Pose", 0.5f);  // B: arms out sideways in a T
  Run(0.1f);
  // Despite its name this is the left shoulder joint. It serves for both hands because the two
  // shoulders hang at the same height on the chest.
  const Vector3 chestB = At("Body/Chest/ArmL");
  EXPECT_NEAR(At(kHandL).y, chestB.y, 0.05f);
  EXPECT_NEAR(At(kHandR).y, chestB.y, 0.05f);
  // The shoulder is 0.22 out and the arm 0.6 long, so a straight arm reaches 0.82; passing 0.7
  // demands one that is almost fully stretched.
  EXPECT_LT(At(kHandL).x, -0.7f);
  EXPECT_GT(At(kHandR).x, 0.7f);

  animator_->SetFloat("Pose", 1.0f);  // C: crouched, arms reaching forward, blades on the ice
  Run(0.1f);
  EXPECT_LT(At(kHead).y, headA.y - 0.25f);
  EXPECT_GT(At(kHandL).z, 0.45f);
  EXPECT_GT(At(kHandR).z, 0.45f);
  // Lowering the body must bend the legs, or the blades would be pushed below the ice.
  EXPECT_NEAR(At(kSkateL).y, 0.0f, 0.05f);
}

TEST_F(SkaterControllerTest, ReactionsPlayTheirStatesAndReturnToSkating) {
  struct Case {
    const char* trigger;
    const char* state;
    float back;  // seconds until she skates again (0: she stays)
  } cases[] = {
      {"IsJump", "Jump", 0.9f},      {"IsCombo", "Combo", 1.2f},    {"IsDown", "Down", 2.3f},
      {"IsGoalJump", "GoalJump", 0}, {"IsComplete", "Complete", 0},
  };
  EXPECT_TRUE(In("Idle"));
  animator_->SetTrigger("IsMove");
  Run(0.05f);
  EXPECT_TRUE(Entering("Start"));
  Run(1.0f);
  EXPECT_TRUE(In("Skate"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    // Puts each case back in Skate, as the two closing reactions never return there by themselves.
    animator_->Play("Skate", 0, 0.0f);
    animator_->SetTrigger(c.trigger);
    // Short enough that the cross-fade may still be running, hence Entering, which accepts the
    // state being faded in.
    Run(0.05f);
    EXPECT_TRUE(Entering(c.state));
    // States that should hold are watched for 3 s, longer than the slowest return of 2.3 s, so a
    // late return would show.
    Run(c.back > 0 ? c.back : 3.0f);
    EXPECT_EQ(In("Skate"), c.back > 0);
  }

  animator_->Play("Skate", 0, 0.0f);
  // A bool, not a trigger: she spins for as long as it is set, and clearing it is what leads back
  // to Skate.
  animator_->SetBool("IsSpin", true);
  Run(0.5f);
  EXPECT_TRUE(In("Spin"));
  animator_->SetBool("IsSpin", false);
  Run(0.5f);
  EXPECT_TRUE(In("Skate"));
}

TEST_F(SkaterControllerTest, DeclaresEveryParameterTheDriverWrites) {
  // A write through Parameter to an undeclared name does nothing and reports nothing, so a name
  // lost from the controller is caught here.
  for (const char* name : {"Speed", "Pose", "IsComplete", "IsSpin", "PoseNum", "IsJump", "IsDown",
                           "IsGoalJump", "IsMove", "PoseSet", "IsCombo"}) {
    EXPECT_TRUE(animator_->HasParameter(Animator::StringToHash(name))) << name;
  }
}

}  // namespace
