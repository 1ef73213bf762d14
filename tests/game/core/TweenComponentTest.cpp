// The authored tween: start types, chains through `ITweenCompleted`, replays from the recorded
// defaults, and fades that replay from the first alpha they saw.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/motion/Tween.h"
#include "support/WorldFixture.h"

namespace {

using namespace Engine;
using TweenC = Frostline::Utility::Tween::Tween;

// Tests finish setting a tween's fields, enable its object and let `StepSeconds` run longer than
// the tween before they read where it ended.
class TweenComponentTest : public FrostlineTest::WorldFixture {
 protected:
  // A tween on an inactive object, so its fields are set before it wakes.
  TweenC* Make(const char* name, TweenC::StartType start, Vector3 to, float sec = 0.5f) {
    // The object starts at the origin, so `to` can be compared directly with the local position
    // afterwards.
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* t = go->AddComponent<TweenC>();
    t->_Action = TweenC::Action::MoveLocal;
    t->_TargetVec3 = to;
    t->_Sec = sec;
    t->_StartType = start;
    return t;
  }
};

TEST_F(TweenComponentTest, AChainedTweenWaitsForItsOrderAndReenablingResetsTheCount) {
  TweenC* a = Make("A", TweenC::StartType::Auto, Vector3(1, 0, 0), 0.25f);
  TweenC* b = Make("B", TweenC::StartType::WaitOrder, Vector3(0, 2, 0), 0.25f);
  // The count starts at 1 and goes up by one with each report. With an order of 2, the first
  // report (1 to 2) only counts, and the second (2 to 3) starts the motion.
  b->_WaitOrder = 2;
  a->_TargetComplete = b->transform();
  b->gameObject()->SetActive(true);
  a->gameObject()->SetActive(true);
  // The first tween takes 0.25 s, so the rest of this time would show the second one moving if it
  // had started too early.
  StepSeconds(0.5);
  EXPECT_NEAR(a->transform()->localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(b->waitCount(), 2) << "told once";
  EXPECT_EQ(b->transform()->localPosition(), Vector3(0.0f)) << "the first report is not its turn";

  a->gameObject()->SetActive(false);  // an Auto tween replays from its start on each enabling
  a->gameObject()->SetActive(true);
  // The position is back at the start as soon as the object is enabled, before any step.
  EXPECT_EQ(a->transform()->localPosition(), Vector3(0.0f));
  StepSeconds(0.5);
  EXPECT_EQ(b->waitCount(), 3);
  StepSeconds(0.5);
  EXPECT_NEAR(b->transform()->localPosition().y, 2.0f, 1e-4f) << "played on the second report";

  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  // Enabling starts the count over, so two new reports are needed before it plays again.
  EXPECT_EQ(b->waitCount(), 1);
  EXPECT_EQ(b->transform()->localPosition(), Vector3(0.0f)) << "back where it was made";
}

TEST_F(TweenComponentTest, StartTypesDecideWhenItPlays) {
  struct Case {
    TweenC::StartType start;
    bool playsFirst, replaysOnEnable;
  };
  for (Case c : {Case{TweenC::StartType::Auto, true, true}, Case{TweenC::StartType::AutoOnce, true, false},
                 Case{TweenC::StartType::Wait, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.start));
    TweenC* t = Make("T", c.start, Vector3(0, 0, 3), 0.2f);
    t->gameObject()->SetActive(true);
    StepSeconds(0.4);
    EXPECT_NEAR(t->transform()->localPosition().z, c.playsFirst ? 3.0f : 0.0f, 1e-4f);
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    StepSeconds(0.4);
    // `AutoOnce` had reached 3 but reads 0 here: enabling puts it back at its start without
    // playing it again.
    EXPECT_NEAR(t->transform()->localPosition().z, c.replaysOnEnable ? 3.0f : 0.0f, 1e-4f);
    if (c.start == TweenC::StartType::Wait) {
      t->Call();
      StepSeconds(0.4);
      EXPECT_NEAR(t->transform()->localPosition().z, 3.0f, 1e-4f) << "a waiting tween plays when told";
    }
    Object::DestroyImmediate(t->gameObject());
  }
}

TEST_F(TweenComponentTest, PingPongLoopsEndWhereTheyStartedAndFadesReplayFromTheFirstAlpha) {
  TweenC* t = Make("Yoyo", TweenC::StartType::AutoOnce, Vector3(2, 0, 0), 0.25f);
  // Two loops are one leg out and one leg back, 0.25 s each. The check at 0.27 s falls just after
  // the turn, and the one at 0.57 s after the end.
  t->_LoopPingPong = 2;
  t->gameObject()->SetActive(true);
  StepSeconds(0.27);
  EXPECT_GT(t->transform()->localPosition().x, 1.8f);
  StepSeconds(0.3);
  EXPECT_NEAR(t->transform()->localPosition().x, 0.0f, 1e-4f);

  GameObject* ui = GameObject::CreateWithTransform<RectTransform>("Panel");
  // Built by hand because `Make` gives a plain transform and a move, while this fade needs an
  // image to act on. It is also kept inactive until its fields are set.
  ui->SetActive(false);
  auto* image = ui->AddComponent<Image>();
  image->color.a = 0.8f;
  auto* fade = ui->AddComponent<TweenC>();
  fade->_Action = TweenC::Action::Alpha;
  fade->_TargetAlpha = 0.0f;
  fade->_Sec = 0.2f;
  fade->_StartType = TweenC::StartType::Wait;
  ui->SetActive(true);
  fade->Call();
  StepSeconds(0.3);
  EXPECT_NEAR(image->color.a, 0.0f, 1e-4f);
  ASSERT_TRUE(fade->defaultAlpha().has_value());
  // The recorded alpha stays at 0.8 although the image has now faded to 0, and the replay starts
  // from it.
  EXPECT_NEAR(*fade->defaultAlpha(), 0.8f, 1e-4f);
  fade->Play();
  StepSeconds(0.1);
  // The motion slows towards its end: half the time covers three quarters of the way, leaving 0.8
  // * 0.25 = 0.2. A linear fade would be at 0.4.
  EXPECT_NEAR(image->color.a, 0.2f, 0.02f) << "half way down again from the first alpha (0.8), not from 0";
}

}  // namespace
