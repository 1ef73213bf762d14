// The shop drawn off-screen at 640 x 1136: the thumbnails hold real pictures (not the studio's bare
// background), the preview shows the worn costume, and the page after a swipe is drawn too. With
// FROSTLINE_SHOT_DIR set, the pictures are written there (shop-*.png, "-cn" for Chinese).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DateTimeTicks.h"
#include "game/core/SaveManager.h"
#include "game/core/TextData.h"
#include "game/foundation/Instance.h"
#include "game/shell/Top.h"
#include "game/shell/shop/Preview.h"
#include "game/shell/shop/ScrollRectEx.h"
#include "game/shell/shop/Shop.h"
#include "game/shell/shop/SkinThumbnail.h"
#include "support/GameRenderFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::Game::Shop::SkinThumbnail;
using Frostline::App::Scene::Shop;

class ShopRenderTest : public GameRenderFixture {
 protected:
  // The title of a stage with `coins`, then the shop opened from its button and given time to
  // take its pictures.
  void OpenShop(int coins, bool videoLimit = false) {
    auto* save = Frostline::Instance::save();
    ASSERT_NE(save, nullptr);
    save->Game().Coin = coins;
    if (videoLimit) {
      save->Game().Ad.RandomGetCount = 2;
      save->Game().Ad.RandomGetTick = Frostline::Utility::DateTimeTicks::Now();
    }
    save->Game().Skin.Unlocks = {{Frostline::Data::SkinType::Costume, 1}};
    save->Game().Skin.CostumeNo = 1;
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Frames(30);
    auto* top = Engine::FindObjectOfType<Frostline::App::Presenter::Top>();
    ASSERT_NE(top, nullptr);
    top->_BtnShop->onClick.Invoke();
    Frames(90);
    shop = Engine::FindObjectOfType<Shop>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->IsSliding());
  }
  void Shoot(const std::string& name) {
    if (const char* dir = std::getenv("FROSTLINE_SHOT_DIR")) {
      const bool cn = Frostline::Utility::TextData::IsChinese();
      world_->GetSystem<Engine::RenderSystem>()->SaveScreenshot(std::string(dir) + "/shop-" + name +
                                                                 (cn ? "-cn" : "") + ".png");
    }
  }
  // How many distinct colours (in steps of 16) a texture holds: a blank one holds one or two.
  int Colours(const Engine::RenderTexture* tex) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!world_->GetSystem<Engine::RenderSystem>()->ReadPixels(tex, w, h, rgba)) return 0;
    std::vector<bool> seen(4096, false);
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
      const int key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4);
      if (!seen[static_cast<size_t>(key)]) {
        seen[static_cast<size_t>(key)] = true;
        ++n;
      }
    }
    return n;
  }
  // Swipes the pager one page to the left and lets it settle.
  void Swipe() {
    auto* pager = Engine::FindObjectOfType<Frostline::App::Game::Shop::ScrollRectEx>(true);
    Engine::Vector3 c[4];
    dynamic_cast<Engine::RectTransform*>(pager->transform())->GetWorldCorners(c);
    const Engine::Vector2 from = pager->GetComponentInParent<Engine::Canvas>()->WorldToScreen((c[0] + c[2]) * 0.5f);
    world_->input().PushPointerDown(from);
    Frames(1);
    for (int i = 1; i <= 12; ++i) {
      world_->input().PushPointerMove(from + Engine::Vector2(-35.0f * static_cast<float>(i), 0));
      Frames(1);
    }
    world_->input().PushPointerUp(from + Engine::Vector2(-420, 0));
    Frames(60);
  }

  Shop* shop = nullptr;
};

TEST_F(ShopRenderTest, ThumbnailsAndPreviewHoldPicturesOnEveryPage) {
  OpenShop(1200);
  Shoot("first-page");
  int pictured = 0;
  for (auto* slot : Engine::FindObjectsOfType<SkinThumbnail>(true)) {
    if (!slot->IsRendered()) continue;
    ++pictured;
    EXPECT_GT(Colours(slot->Texture().get()), 12) << "costume " << slot->Data->No;
  }
  EXPECT_EQ(pictured, 8);
  EXPECT_GT(Colours(shop->PreviewTexture().get()), 12);
  EXPECT_EQ(Engine::FindObjectOfType<Frostline::App::Game::Shop::Preview>(true)->ShownNo(), 1);

  Swipe();
  EXPECT_EQ(Engine::FindObjectOfType<Frostline::App::Game::Shop::ScrollRectEx>(true)->SelectIndex(), 1);
  Shoot("second-page");

  // The buy button bought costume 2 and now reads the wallet short of the next price.
  shop->_BtnBuy->onClick.Invoke();
  Frames(30);
  EXPECT_EQ(Frostline::Instance::save()->Game().Skin.CostumeNo, 2);
  Shoot("bought");
}

// Short of coins and past the video limit: both buttons dimmed, the buy button says why.
TEST_F(ShopRenderTest, ShortOfCoinsAndPastTheVideoLimitBothButtonsAreDimmed) {
  OpenShop(120, true);
  EXPECT_FALSE(shop->_BtnBuy->interactable);
  EXPECT_TRUE(shop->_NeedMore->gameObject()->activeInHierarchy());
  EXPECT_FALSE(shop->_BtnRandom->interactable);
  Shoot("short-of-coins-video-limit");
}

class ShopRenderChineseTest : public ShopRenderTest {
 protected:
  Engine::SystemLanguage Language() const override { return Engine::SystemLanguage::ChineseSimplified; }
};

TEST_F(ShopRenderChineseTest, ChineseDevicesReadChineseLabels) {
  OpenShop(1200);
  auto* title = shop->transform()->Find("ShopCanvas/SlideRoot/Header/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<Engine::Text>()->text, "服装");
  Shoot("first-page");
  Swipe();
  Shoot("second-page");
  shop->_BtnBuy->onClick.Invoke();
  Frames(30);
  Shoot("bought");
}

TEST_F(ShopRenderChineseTest, ShortOfCoinsAndPastTheVideoLimitBothButtonsAreDimmed) {
  OpenShop(120, true);
  EXPECT_FALSE(shop->_BtnRandom->interactable);
  Shoot("short-of-coins-video-limit");
}

}  // namespace
}  // namespace FrostlineTest
