// The fade overlay: zero-length fades, fades at time scale 0, a repeated fade-in.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "game/core/FadeManager.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

class FadeTest : public GameFixture {
 protected:
  // The overlay's colour in the last frame (the list is not presented without a renderer).
  bool DrawnColor(Engine::Color& out) {
    const auto& v = Engine::Draw2D::Get().vertices();
    if (v.empty()) return false;
    out = v.back().color;
    return true;
  }
  void StepOne() {
    Engine::Draw2D::Get().Clear();
    Step(1);
  }
};

TEST_F(FadeTest, ZeroLengthFadesEndOnTheNextFrame) {
  struct Case {
    const char* name;
    void (Frostline::Core::FadeManager::*fade)(float, std::function<void()>);
    float alpha;
    float grey;
  };
  const Case cases[] = {{"BlackIn", &Frostline::Core::FadeManager::BlackIn, 0.0f, 0.0f},
                        {"BlackOut", &Frostline::Core::FadeManager::BlackOut, 1.0f, 0.0f},
                        {"WhiteOut", &Frostline::Core::FadeManager::WhiteOut, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = Engine::GameObject::Create("Fade");
    auto* fade = go->AddComponent<Frostline::Core::FadeManager>();
    int called = 0;
    (fade->*c.fade)(0.0f, [&] { ++called; });
    StepOne();
    Engine::Color drawn;
    // A fully clear fade changes no pixel, so the overlay leaves it out.
    ASSERT_EQ(DrawnColor(drawn), c.alpha > 0.0f);
    if (c.alpha > 0.0f) {
      EXPECT_FLOAT_EQ(drawn.a, c.alpha);
      EXPECT_FLOAT_EQ(drawn.r, c.grey);
    }
    EXPECT_FALSE(fade->IsFading());
    EXPECT_EQ(called, 1);
    StepOne();
    EXPECT_EQ(called, 1);
    Engine::Object::DestroyImmediate(go);
    Frostline::Core::FadeManager::Destroy();
  }
}

TEST_F(FadeTest, NothingDrawnBeforeTheFirstFade) {
  ASSERT_NE(Frostline::Instance::fade(), nullptr);  // from the shipped template
  StepOne();
  Engine::Color drawn;
  EXPECT_FALSE(DrawnColor(drawn));
}

TEST_F(FadeTest, AFadeAtTimeScaleZeroRunsOnRealTime) {
  auto* fade = Frostline::Instance::fade();
  Step(1);
  Engine::Time::SetTimeScale(0.0f);
  fade->BlackOut(1.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(fade->FadeAlpha(), 0.5f, 0.02f);
  EXPECT_TRUE(fade->IsFading());
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(fade->FadeAlpha(), 1.0f);
  EXPECT_FALSE(fade->IsFading());
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(FadeTest, BlackInOverAFinishedFadeInOnlyCallsBack) {
  auto* fade = Frostline::Instance::fade();
  fade->BlackIn(0.0f);
  Step(2);
  int called = 0;
  fade->BlackIn(5.0f, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(fade->IsFading());
  StepOne();
  Engine::Color drawn;
  EXPECT_FALSE(DrawnColor(drawn));  // a finished fade-in is fully clear: nothing to blend
  // A fade-out over it does run, and its callback may chain the next fade.
  fade->BlackOut(0.2f, [fade] { fade->WhiteIn(0.2f); });
  StepSeconds(0.25);
  EXPECT_EQ(fade->FadeState(), Frostline::Core::FadeManager::Fade::FadeIn);
  EXPECT_TRUE(fade->IsFading());
  EXPECT_FLOAT_EQ(fade->Grey(), 1.0f);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(fade->FadeAlpha(), 0.0f);
  EXPECT_FALSE(fade->IsFading());
}

}  // namespace
}  // namespace FrostlineTest
