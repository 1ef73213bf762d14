// The skater's effects in the shipped stage: speed lines from the trail-line pool at an interval that
// shortens with each match, three at a time in a spin; the spin star; the burst at her centre.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/actor/DataActor.h"
#include "game/actor/Effector.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/effect/EffectBase.h"
#include "game/core/effects/MoveLine.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

namespace Instance = Frostline::Instance;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Effect::MoveLine;
using Frostline::App::Game::Actor::Action;
using Frostline::App::Game::Actor::DataActor;
using Frostline::App::Game::Actor::Effector;
using Frostline::App::Game::Actor::Event;
using Frostline::App::Game::Actor::Provider;
using Frostline::App::Manager::GameController;

class SkaterEffectsTest : public GameFixture {
 protected:
  // The game mode is static and would otherwise carry over into the tests that follow.
  ~SkaterEffectsTest() override { GameController::GameMode = GameMode::Undefined; }

  // Brings the shipped stage into play and picks up the skater's parts. The mode and stage number
  // are saved before the scene is loaded, and play starts only after three frames. The effector is
  // found first and the hub from its parents, so both belong to the same actor.
  void Play() {
    auto* save = Instance::save();
    save->Game().PlayingMode = GameMode::Default;
    save->Game().PlayingStageNo = 1;
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
    Instance::game()->SetStatus(GameStatus::Play);
    Step(2);
    effector_ = world().FindObjectOfType<Effector>(true);
    ASSERT_NE(effector_, nullptr);
    hub_ = effector_->GetComponentInParent<Provider>(true);
    ASSERT_NE(hub_, nullptr);
    data_ = hub_->GetData<DataActor>();
    ASSERT_NE(data_, nullptr);
    ASSERT_EQ(hub_->Action(), Action::Move);
    ASSERT_NE(effector_->_SpinStar.Get(), nullptr);
  }

  // Counts only lines that are following something; those resting in the pool do not add to the
  // number.
  int LinesDrawing() {
    int n = 0;
    for (MoveLine* line : world().FindObjectsOfType<MoveLine>(false)) n += line->following() ? 1 : 0;
    return n;
  }

  Effector* effector_ = nullptr;
  Provider* hub_ = nullptr;
  DataActor* data_ = nullptr;
};

TEST_F(SkaterEffectsTest, SpeedLinesComeSoonerWithEachMatchAndThreeAtATimeInASpin) {
  // From one match to three the interval falls from 0.8 to 0.4, so 0.2 for each. A fourth would
  // give 0.2 but stops at the floor of 0.3, and seven stay there. In a spin one match is enough
  // for 0.3.
  struct Case {
    int successes;
    bool spin;
    float interval;
  } cases[] = {{1, false, 0.8f}, {3, false, 0.4f}, {4, false, 0.3f}, {7, false, 0.3f}, {1, true, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.successes << (c.spin ? " in a spin" : ""));
    // Loads the stage anew for each case, so the interval is back at its start value and no
    // earlier lines remain.
    Play();
    EXPECT_FLOAT_EQ(effector_->interval(), Effector::StartInterval);
    // Longer than the longest interval in the table, 0.8 s or 48 frames, so lines that needed no
    // match would show.
    Step(70);  // no match yet: no lines
    EXPECT_EQ(LinesDrawing(), 0);
    data_->IsSpin = c.spin;
    // Ten seconds on both timers keeps the spin from running out while the lines are counted.
    data_->SpinTimer = data_->SpinTotalTimer = 10.0f;
    // The test sends only the events, so it sets the count itself, and sets it first because the
    // interval is read right after them.
    data_->PoseSuccessCount = c.successes;
    for (int i = 0; i < c.successes; ++i) hub_->SetEvent(Event::PoseSuccess);
    EXPECT_NEAR(effector_->interval(), c.interval, 1e-5f);
    // Lines live 0.25..0.5 s, then linger 0.5 s; the first ones are taken one interval in.
    const int framesToFirst = static_cast<int>(c.interval * 60.0f) + 1;
    // For 0.8 s this is 48 + 1 = 49 frames, for 0.3 s it is 19: just past the first interval and
    // well short of the second, so only one batch is drawing.
    Step(framesToFirst);
    EXPECT_EQ(LinesDrawing(), c.spin ? 3 : 1);
  }
}

TEST_F(SkaterEffectsTest, TheStarShowsInEachSpinAndHidesWhenItEndsOrTheStageIsWon) {
  Play();
  Engine::GameObject* star = effector_->_SpinStar->gameObject();
  EXPECT_FALSE(star->activeSelf());
  data_->IsSpin = true;
  data_->SpinTimer = data_->SpinTotalTimer = 10.0f;
  // Setting the flag sends no event, so the star needs a frame to notice the spin.
  Step(1);
  EXPECT_TRUE(star->activeSelf());
  // Hides the star within the call. The test leaves IsSpin alone, and the two frames after this
  // check that the star does not come back.
  hub_->SetEvent(Event::SpinEnd);
  EXPECT_FALSE(star->activeSelf());
  Step(2);
  EXPECT_FALSE(star->activeSelf());
  data_->IsSpin = true;  // the next fever
  data_->SpinTimer = data_->SpinTotalTimer = 10.0f;
  Step(1);
  EXPECT_TRUE(star->activeSelf());
  // Winning hides the star at once, although the second spin still has almost all of its time
  // left.
  Instance::game()->SetStatus(GameStatus::Complete);
  EXPECT_FALSE(star->activeSelf());
}

TEST_F(SkaterEffectsTest, ARewardedMatchBurstsAtHerCentre) {
  Play();
  ASSERT_NE(data_->JointCoG.Get(), nullptr);
  hub_->SetEvent(Event::PoseSuccessRewarded);
  Frostline::Core::Effect::EffectBase* burst = nullptr;
  for (auto* e : world().FindObjectsOfType<Frostline::Core::Effect::EffectBase>(false)) {
    // Told apart by its parent: other effects may be active in the stage, but the burst hangs on
    // her centre joint.
    if (e->transform()->parent() == data_->JointCoG.Get()) burst = e;
  }
  ASSERT_NE(burst, nullptr);
  // Being a child is not enough; the burst must also sit on the joint with no offset.
  EXPECT_NEAR(glm::length(burst->transform()->position() - data_->JointCoG->position()), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace FrostlineTest
