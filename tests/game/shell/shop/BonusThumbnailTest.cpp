// The next bonus costume's picture on the bonus start screen: filmed for a second once per costume
// (also across scene loads), replaced by the stand-in once every bonus costume is owned.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/shell/shop/BonusThumbnailChanger.h"
#include "game/shell/shop/BonusThumbnailCreator.h"
#include "game/shell/shop/ShopFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::Game::Shop::BonusThumbnailChanger;
using Frostline::App::Game::Shop::BonusThumbnailCreator;

class BonusThumbnailTest : public ShopFixture {
 protected:
  BonusThumbnailTest() { BonusThumbnailCreator::ResetCreated(); }
  ~BonusThumbnailTest() override { BonusThumbnailCreator::ResetCreated(); }

  void LoadBonus(int next) {
    LoadStageIn(Frostline::App::GameMode::Bonus, next);
    creator = Engine::FindObjectOfType<BonusThumbnailCreator>(true);
    changer = Engine::FindObjectOfType<BonusThumbnailChanger>(true);
    ASSERT_NE(creator, nullptr);
    ASSERT_NE(changer, nullptr);
    ASSERT_TRUE(changer->gameObject()->activeInHierarchy()) << "the bonus start screen shows the picture";
  }
  void LoadStageIn(Frostline::App::GameMode mode, int next) {
    auto* save = Frostline::Instance::save();
    save->Game().PlayingMode = mode;
    save->Game().Skin.NextCostumeNo = next;
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(5);
  }
  Engine::Camera* StudioCamera() { return creator->_Root->GetComponentInChildren<Engine::Camera>(true); }
  bool PictureShown() { return changer->GetComponentInChildren<Engine::RawImage>(true)->gameObject()->activeSelf(); }
  bool StandInShown() { return changer->GetComponentInChildren<Engine::Image>(true)->gameObject()->activeSelf(); }

  BonusThumbnailCreator* creator = nullptr;
  BonusThumbnailChanger* changer = nullptr;
};

TEST_F(BonusThumbnailTest, FilmsEachNextCostumeOnceAndShowsAStandInWhenNoneIsLeft) {
  LoadBonus(3);
  EXPECT_TRUE(PictureShown());
  EXPECT_FALSE(StandInShown());
  ASSERT_NE(creator->Model(), nullptr);
  EXPECT_TRUE(creator->_Root->gameObject()->activeSelf());
  EXPECT_EQ(StudioCamera()->targetTexture, BonusThumbnailCreator::RenderTexture());
  StepSeconds(1.1);
  EXPECT_FALSE(creator->_Root->gameObject()->activeSelf());
  EXPECT_EQ(BonusThumbnailCreator::CreatedSkinNo(), 3);
  EXPECT_FALSE(creator->Model()->activeSelf());

  // Every bonus costume owned.
  Saved().Skin.NextCostumeNo = -1;
  Step();
  EXPECT_FALSE(PictureShown());
  EXPECT_TRUE(StandInShown());

  // A new costume to come is filmed after its second.
  Saved().Skin.NextCostumeNo = 5;
  Step();
  EXPECT_TRUE(PictureShown());
  EXPECT_TRUE(creator->_Root->gameObject()->activeSelf());
  StepSeconds(1.1);
  EXPECT_EQ(BonusThumbnailCreator::CreatedSkinNo(), 5);

  // The next scene load with the same costume films nothing.
  LoadBonus(5);
  EXPECT_EQ(creator->Model(), nullptr);
  EXPECT_FALSE(creator->_Root->gameObject()->activeSelf());
  EXPECT_TRUE(PictureShown());
}

}  // namespace
}  // namespace FrostlineTest
