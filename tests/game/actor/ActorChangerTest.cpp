// A bonus stage shows the bonus figure in place of the costumed skater, moving to the bonus
// animation set; an ordinary stage keeps the skater and her costume.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/actor/Provider.h"
#include "game/actor/SkinChanger.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

namespace Instance = Frostline::Instance;
using Frostline::App::GameMode;
using Frostline::App::Game::Actor::Provider;
using Frostline::App::Game::Actor::SkinChanger;
using Frostline::App::Manager::GameController;

// Loads the stage scene once per game mode and checks which model the player's hub ends up with.
// Load writes the mode and costume 3 to the save before the scene starts, and the test then finds
// the tagged hub and inspects its skin changer, bones and animator controller.
class ActorChangerTest : public GameFixture {
 protected:
  // The mode is static and outlives the fixture, so it is reset here to keep a stage's mode out of
  // the next test.
  ~ActorChangerTest() override { GameController::GameMode = GameMode::Undefined; }

  void Load(GameMode mode) {
    auto* save = Instance::save();
    save->Game().PlayingMode = mode;
    save->Game().Skin.CostumeNo = 3;
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
  }
};

TEST_F(ActorChangerTest, BonusStagesShowTheBonusFigureWithItsOwnAnimationSet) {
  struct Case {
    GameMode mode;
    bool figure;
    const char* controller;
  } cases[] = {{GameMode::Bonus, true, "SkaterBonus"}, {GameMode::Default, false, "Skater"}};
  // The ordinary stage comes second, so it also shows that the skater returns after a bonus stage.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    Load(c.mode);
    std::vector<Provider*> skaters;
    for (Provider* p : world().FindObjectsOfType<Provider>(true)) {
      if (p->gameObject()->CompareTag("Player")) skaters.push_back(p);
    }
    ASSERT_EQ(skaters.size(), 1u) << "exactly one skater";
    Provider* hub = skaters[0];
    // Both sides are booleans: the bonus case needs the SkinChanger to be absent, the ordinary
    // case needs one present. The bone checks below pair up the same way.
    EXPECT_EQ(hub->GetComponentInChildren<SkinChanger>(true) == nullptr, c.figure);
    ASSERT_NE(hub->Anim.Get(), nullptr);
    EXPECT_EQ(hub->Anim->transform()->Find("Body/Chest/WingL") != nullptr, c.figure);
    EXPECT_EQ(hub->Anim->transform()->Find("Body/Chest/ScarfEnd") != nullptr, !c.figure) << "costume 3 in play";
    ASSERT_NE(hub->Anim->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(hub->Anim->runtimeAnimatorController()->name, c.controller);
  }
}

}  // namespace
}  // namespace FrostlineTest
