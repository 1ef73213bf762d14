// The in-level skater wears the costume chosen in the save: at stage start, after a purchase while
// the stage is loaded, and in the Chinese variants; the new-costume sequence keeps its own swaps.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/actor/SkinChanger.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/TextData.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Engine::SystemLanguage;
namespace Instance = Frostline::Instance;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Game::Actor::DataActor;
using Frostline::App::Game::Actor::Provider;
using Frostline::App::Game::Actor::SkinChanger;
using Frostline::App::Manager::GameController;

// Loads the real stage scene and looks at the model under the skin changer. Holder, Model and
// Wears all go through skin_, so they need a successful LoadStage or a lookup by the test first.
class SkinChangerTest : public GameFixture {
 protected:
  // The system language outlives a test, so the value found here is kept for the destructor to put
  // back.
  SkinChangerTest() : language_(Engine::Application::systemLanguage()) {}
  // Runs even when an ASSERT has ended the test early, so the language, mode and texts do not leak
  // into the next one.
  ~SkinChangerTest() override {
    Engine::Application::SetSystemLanguage(language_);
    GameController::GameMode = GameMode::Undefined;
    Frostline::Utility::TextData::ResetForRun();
  }

  // Language and save are set before the load because the stage picks its costume while starting.
  // An ASSERT failing in here leaves only this helper, and the test itself runs on.
  void LoadStage(int costume, SystemLanguage language) {
    Engine::Application::SetSystemLanguage(language);
    auto* save = Instance::save();
    save->Game().PlayingMode = GameMode::Default;
    save->Game().Skin.CostumeNo = costume;
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(2);
    skin_ = world().FindObjectOfType<SkinChanger>(true);
    ASSERT_NE(skin_, nullptr);
    // Subscribed after the start-up frames, so swaps_ counts later changes and not the first
    // dressing. AddTo ties the subscription to the skin changer, which matters when a test loads
    // the stage more than once.
    skin_->OnChange().Subscribe([this](Engine::GameObject*) { ++swaps_; }).AddTo(*skin_);
  }

  Engine::Transform* Holder() const { return skin_->transform(); }
  // Looked up afresh on each call, because a swap destroys the old model and a kept pointer would
  // dangle. The holder must have a child.
  Engine::GameObject* Model() const { return Holder()->GetChild(0)->gameObject(); }
  bool Wears(const char* part) const { return Model()->transform()->Find(part) != nullptr; }

  // The hub and the controller follow the live model, not the destroyed one.
  void ExpectListenersOnModel() {
    auto* hub = world().FindObjectOfType<Provider>(true);
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->Anim.Get(), nullptr);
    EXPECT_EQ(hub->Anim->gameObject(), Model());
    auto* data = hub->GetData<DataActor>();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->JointCoG.Get(), nullptr);
    // A joint left over from the previous model would fail here, even if the reference were not
    // null.
    EXPECT_TRUE(data->JointCoG->IsChildOf(Model()->transform()));
  }

  SkinChanger* skin_ = nullptr;
  int swaps_ = 0;
  SystemLanguage language_;
};

// Crosses two costumes with two languages, since the scarf depends on the costume alone and the
// knot on the language alone. Costume 3 in Chinese must show both, costume 0 in English neither.
TEST_F(SkinChangerTest, StageStartsWithTheSavedCostumeInEitherLanguage) {
  struct Case {
    int costume;
    SystemLanguage language;
    bool scarf;  // costume 3's own part
    bool knot;   // the Chinese variants' charm
  };
  for (const Case c : {Case{3, SystemLanguage::English, true, false},
                       Case{3, SystemLanguage::ChineseSimplified, true, true},
                       Case{0, SystemLanguage::ChineseSimplified, false, true},
                       Case{0, SystemLanguage::English, false, false}}) {
    SCOPED_TRACE(testing::Message() << "costume " << c.costume << " language " << static_cast<int>(c.language));
    LoadStage(c.costume, c.language);
    // Exactly one child means the template's model was replaced and not joined by a second one.
    ASSERT_EQ(Holder()->childCount(), 1);
    EXPECT_EQ(skin_->CostumeNo(), c.costume);
    EXPECT_EQ(Wears("Body/Chest/Scarf"), c.scarf);
    EXPECT_EQ(Wears("Body/Chest/Head/Knot"), c.knot);
    ExpectListenersOnModel();
  }
}

// The choice is changed in the save record in memory, without a Save call, and one frame is enough
// for it to be worn. The further frames show that the comparison is with the costume now worn, so
// no swap repeats.
TEST_F(SkinChangerTest, ACostumeChosenDuringTheStageIsWornAtOnceAndAnnouncedOnce) {
  LoadStage(0, SystemLanguage::English);
  Instance::save()->Game().Skin.CostumeNo = 3;
  Step(1);
  EXPECT_EQ(swaps_, 1);
  ASSERT_EQ(Holder()->childCount(), 1);
  EXPECT_TRUE(Wears("Body/Chest/Scarf"));
  ExpectListenersOnModel();
  Step(3);
  EXPECT_EQ(swaps_, 1) << "an unchanged choice swaps nothing";
}

// A choice made during the sequence is held back and not lost: no swap for three frames, then one
// in the first frame after the status leaves NewCostume.
TEST_F(SkinChangerTest, TheNewCostumeSequenceKeepsTheModelUntilItEnds) {
  LoadStage(0, SystemLanguage::English);
  Instance::game()->SetStatus(GameStatus::NewCostume);
  Instance::save()->Game().Skin.CostumeNo = 3;
  Step(3);
  EXPECT_EQ(swaps_, 0);
  EXPECT_FALSE(Wears("Body/Chest/Scarf"));
  Instance::game()->SetStatus(GameStatus::Complete);
  Step(1);
  EXPECT_EQ(swaps_, 1);
  EXPECT_TRUE(Wears("Body/Chest/Scarf"));
}

// The whole road of a won costume: a bonus stage's full gauge unlocks the next costume, the stage
// goes on to the next level through the scene manager, and the reloaded skater wears the new one.
TEST_F(SkinChangerTest, ACostumeWonInABonusStageIsWornInTheNextLevel) {
  // Set up by hand, because LoadStage would force the default mode and this run has to begin in a
  // bonus stage.
  Engine::Application::SetSystemLanguage(SystemLanguage::English);
  auto* save = Instance::save();
  save->Game().PlayingMode = GameMode::Bonus;
  save->Game().Skin.CostumeNo = 0;
  save->Game().Skin.NextCostumeNo = 3;
  ASSERT_TRUE(save->Save());
  Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
  Step(3);
  GameController* game = Instance::game();
  ASSERT_NE(game, nullptr);
  // With a maximum of 0 the gauge could not be filled, and the unlock below would prove nothing.
  ASSERT_GT(game->DiamondMax, 0);
  game->SetStatus(GameStatus::Play);
  Step(1);
  // Fills the gauge in one go, with no display delay, before Complete is set, so the reward is
  // judged on a full gauge.
  game->AddDiamond(game->DiamondMax, 0.0f);
  game->SetStatus(GameStatus::Complete);
  Step(2);
  EXPECT_EQ(Instance::save()->Game().Skin.CostumeNo, 3) << "the full gauge unlocked and wore it";
  auto* stage = world().FindObjectOfType<Frostline::App::Scene::Stage>(true);
  ASSERT_NE(stage, nullptr);
  stage->OnNext();
  Step(180);  // fade out, reload, fade in
  ASSERT_EQ(Instance::save()->Game().PlayingMode, GameMode::Default);
  // The reload replaced the scene's objects, so the skin changer has to be found again.
  skin_ = world().FindObjectOfType<SkinChanger>(true);
  ASSERT_NE(skin_, nullptr);
  EXPECT_EQ(skin_->CostumeNo(), 3);
  EXPECT_TRUE(Wears("Body/Chest/Scarf"));
  ExpectListenersOnModel();
}

}  // namespace
}  // namespace FrostlineTest
