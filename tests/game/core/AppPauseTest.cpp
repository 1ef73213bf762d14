// Play holds while the window has lost focus or is minimised and goes on when it is back, on the
// shipped stage scene: the skater stands still, slow-motion requests meanwhile cannot restart time,
// and a slow motion running before the pause is taken up again.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/assets/AssetSystem.h"
#include "game/actor/Mover.h"
#include "game/core/AppPause.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/TimeController.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::TimePriority;
namespace Instance = Frostline::Instance;

class AppPauseTest : public GameFixture {
 protected:
  AppPauseTest() {
    auto* save = Instance::save();
    save->Game().PlayingMode = GameMode::Default;
    save->Game().PlayingStageNo = 1;
    EXPECT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
    Instance::game()->SetStatus(GameStatus::Play);
    Step(30);
    mover = Engine::FindObjectOfType<Frostline::App::Game::Actor::Mover>();
  }
  ~AppPauseTest() override {
    Engine::Application::NotifyFocus(true);
    Engine::Application::NotifyPause(false);
    Frostline::App::Manager::GameController::GameMode = GameMode::Undefined;
  }
  // Course metres the skater covers in half a second.
  float Travel() {
    const float from = mover->road().Dist();
    StepSeconds(0.5);
    return mover->road().Dist() - from;
  }

  Frostline::App::Game::Actor::Mover* mover = nullptr;
};

TEST_F(AppPauseTest, FocusLossOrMinimisingHoldsPlayUntilTheWindowIsBack) {
  ASSERT_NE(mover, nullptr);
  ASSERT_GT(Travel(), 1.0f) << "she skates";
  struct Case {
    const char* name;
    bool focus, minimise;
  };
  for (Case c : {Case{"focus lost", true, false}, Case{"minimised", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    if (c.focus) Engine::Application::NotifyFocus(false);
    if (c.minimise) Engine::Application::NotifyPause(true);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Travel(), 0.0f);
    // A slow-motion window opening meanwhile does not start time again.
    Instance::time()->Change(0.2f, TimePriority::Default);
    Instance::time()->Restore(TimePriority::Default);
    EXPECT_FLOAT_EQ(Travel(), 0.0f);
    if (c.focus) Engine::Application::NotifyFocus(true);
    if (c.minimise && c.focus) {
      EXPECT_FLOAT_EQ(Travel(), 0.0f) << "still minimised";
    }
    if (c.minimise) Engine::Application::NotifyPause(false);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_GT(Travel(), 1.0f);
  }
  EXPECT_EQ(Instance::game()->Status(), GameStatus::Play);
}

TEST_F(AppPauseTest, ASlowMotionRunningBeforeThePauseGoesOnAfterIt) {
  Instance::time()->Change(0.2f, TimePriority::Default);
  Engine::Application::NotifyFocus(false);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
  Engine::Application::NotifyFocus(true);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.2f);
  Instance::time()->Restore(TimePriority::Default);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace FrostlineTest
