// The shipped stage 7 played by the idle bot: at the first fork whose way the idle pose gets
// wrong, the yeti waiting beside that way catches her, the run ends and the failure screen opens;
// meanwhile the sentry near the start has walked to its post.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Autoplay.h"
#include "app/ScreenPilot.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/actor/Damager.h"
#include "game/actor/Provider.h"
#include "game/actor/enemy/EnemyAttacker.h"
#include "game/actor/enemy/EnemyMoverToTarget.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/UIBase.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

namespace Actor = Frostline::App::Game::Actor;
using Frostline::Autoplay;
using Frostline::AutoplayMode;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;

// Plays one stage from a prepared save to its game over. The facts needed for the verdict, the
// yetis and the sentry's post, are gathered before the bot starts; the killer is then traced back
// from the skater's damage record.
class EnemyScenarioTest : public GameFixture {
 protected:
  // The mode is static and outlives the world, so it is reset here or the next test in the process
  // would start with this one's.
  void TearDown() override { GameController::GameMode = GameMode::Undefined; }
};

TEST_F(EnemyScenarioTest, IdleBotIsCaughtByAYetiAndTheFailureScreenFollows) {
  auto* save = Frostline::Instance::save();
  ASSERT_NE(save, nullptr);
  // Mode and stage go into the save before the scene loads, because the stage scene starts from
  // them.
  save->Game().PlayingMode = GameMode::Default;
  save->Game().PlayingStageNo = 7;
  save->Save();
  Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
  Step(2);
  std::vector<Actor::Provider*> yetis;
  // Kept as Provider pointers so that the killer's own Provider can be looked up among them by
  // identity.
  for (auto* a : world().FindObjectsOfType<Actor::EnemyAttacker>()) yetis.push_back(a->GetComponent<Actor::Provider>());
  ASSERT_EQ(yetis.size(), 3u) << "one beside the poor way of each fork";

  auto* sentryWalk = world().FindObjectOfType<Actor::EnemyMoverToTarget>();
  ASSERT_NE(sentryWalk, nullptr) << "a sentry walks to its post near the start";
  auto* sentry = sentryWalk->GetComponent<Actor::Provider>();
  // Copied before play, so the final distance is measured from where the post was at the start.
  const Engine::Vector3 post = sentryWalk->_Target->position();

  Autoplay bot(AutoplayMode::Idle, world());
  GameController* game = nullptr;
  Engine::GameObject* skater = nullptr;
  int frames = 0;
  // At most 10800 steps, three minutes at 60 a second. The break leaves the index of the ending
  // step in frames.
  for (; frames < 60 * 180; ++frames) {
    bot.BeforeFrame();
    Step(1);
    game = Frostline::Instance::game();
    if (game && game->IsStatus(GameStatus::GameOver)) break;
    // Comes after the break, so on game over the pointer is still the one found a step earlier.
    skater = Engine::GameObject::FindWithTag("Player");
  }
  ASSERT_TRUE(game && game->IsStatus(GameStatus::GameOver)) << "the idle run ends within three minutes";
  ASSERT_NE(skater, nullptr);
  EXPECT_GT(frames, 60 * 10) << "she skated past the first fork's way first";
  // Her last deadly hit came from a yeti, which stands in its attack.
  auto* damager = skater->GetComponent<Actor::Damager>();
  ASSERT_NE(damager, nullptr);
  Engine::Transform* by = damager->_DamageTrans.Get();
  ASSERT_NE(by, nullptr);
  auto* killer = by->gameObject()->GetComponent<Actor::Provider>();
  ASSERT_NE(killer, nullptr);
  EXPECT_NE(std::find(yetis.begin(), yetis.end(), killer), yetis.end()) << by->gameObject()->name();
  EXPECT_EQ(killer->Action(), Actor::Action::Attack);
  EXPECT_EQ(skater->GetComponent<Actor::Provider>()->Status(), Actor::Status::Dead);
  EXPECT_EQ(sentry->Action(), Actor::Action::None) << "the sentry stands at its post";
  const Engine::Vector3 at = sentry->transform()->position();
  // Height is ignored: offsets of 0.3 and 0.4 give 0.5 and pass, 0.5 and 0.5 give about 0.71 and
  // fail.
  EXPECT_LE(std::hypot(at.x - post.x, at.z - post.z), 0.6f);

  // The failure screen opens.
  bool shown = false;
  // The bot is no longer driven here, so its input cannot dismiss the screen before it is seen.
  for (int i = 0; i < 60 * 5 && !shown; ++i) {
    Step(1);
    auto* failed = Frostline::ScreenPilot::FindScreen(world(), "Failed");
    shown = failed && failed->IsShow();
  }
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace FrostlineTest
