// The costume shop on the shipped scenes, opened from the title's shop button: buying with coins,
// the video unlock and its time window, the pager and its categories, the slots and the preview,
// damaged saves, and leaving.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DateTimeTicks.h"
#include "game/shell/shop/PageItem.h"
#include "game/shell/shop/Preview.h"
#include "game/shell/shop/ScrollRectEx.h"
#include "game/shell/shop/SkinThumbnail.h"
#include "game/shell/shop/ShopFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::Game::Shop::PageItem;
using Frostline::App::Game::Shop::Preview;
using Frostline::App::Game::Shop::ScrollRectEx;
using Frostline::App::Game::Shop::ShopScreen;
using Frostline::App::Game::Shop::SkinThumbnail;
using Frostline::App::Scene::Shop;
using Frostline::Data::SkinType;
using Frostline::Utility::DateTimeTicks;

constexpr int kPrice = 500;  // DataGame.System.SkinUnlockMoneyAmount

// A video service that shows nothing until the test says how the video ended.
class FakeVideo : public Frostline::Ad::AdVideoBase {
 public:
  int shows = 0;
  void ShowAd() override { ++shows; }
};

class ShopTest : public ShopFixture {
 protected:
  static bool Owns(const GameData& d, int no) {
    for (const auto& u : d.Skin.Unlocks) {
      if (u.Type == SkinType::Costume && u.No == no) return true;
    }
    return false;
  }
  static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  SkinThumbnail* Slot(int no) {
    for (auto* s : Engine::FindObjectsOfType<SkinThumbnail>(true)) {
      if (s->Data && s->Data->No == no) return s;
    }
    return nullptr;
  }
  ScrollRectEx* Pager() { return Engine::FindObjectOfType<ScrollRectEx>(true); }
};

// Buying takes the next locked coin costume in video-unlock order, pays exactly its price, wears it
// and saves before anything else; one coin short does nothing and says so; the last one hides the button.
TEST_F(ShopTest, BuysTheNextCoinCostumeWithExactCoinsAndNotWithOneLess) {
  struct Case {
    int coins;
    std::vector<int> owned;
    int bought;  // -1: nothing
    bool buttonAfter;
  };
  for (Case c : {Case{kPrice, {}, 2, true}, Case{kPrice - 1, {}, -1, true}, Case{kPrice + 7, {2, 4}, 6, false}}) {
    SCOPED_TRACE(c.coins);
    LoadStage([&](GameData& d) {
      d = GameData{};
      d.Coin = c.coins;
      for (int no : c.owned) d.Skin.Unlocks.push_back({SkinType::Costume, no});
    });
    OpenShop();
    std::vector<Shop::Purchase> published;
    auto sub = Shop::OnPurchaseObservable().Subscribe([&](const Shop::Purchase& p) {
      published.push_back(p);
      // Published once the save is on disk.
      EXPECT_TRUE(Owns(Reloaded(), p.No));
    });
    Engine::Button* buy = shop->_BtnBuy.Get();
    ASSERT_TRUE(Shown(buy));
    EXPECT_EQ(buy->interactable, c.coins >= kPrice);
    EXPECT_EQ(Shown(shop->_NeedMore.Get()), c.coins < kPrice);
    // The price label follows the button: full alpha while it can be pressed, else the disabled alpha.
    const auto* price = buy->GetComponentInChildren<Engine::Label>(true);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text, std::to_string(kPrice));
    EXPECT_FLOAT_EQ(price->color.a, c.coins >= kPrice ? 1.0f : buy->colors.disabledColor.a);
    buy->onClick.Invoke();
    Step();
    if (c.bought < 0) {
      EXPECT_TRUE(published.empty());
      EXPECT_EQ(Saved().Coin, c.coins);
      EXPECT_FALSE(Owns(Reloaded(), 2));
      EXPECT_EQ(Saved().Skin.CostumeNo, 0);
      continue;
    }
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].No, c.bought);
    EXPECT_EQ(published[0].Wallet, c.coins - kPrice);
    const GameData disk = Reloaded();
    EXPECT_EQ(disk.Coin, c.coins - kPrice);
    EXPECT_TRUE(Owns(disk, c.bought));
    EXPECT_EQ(disk.Skin.CostumeNo, c.bought);
    EXPECT_EQ(Shown(buy), c.buttonAfter);
    // Its caption goes with it: no heading over an empty place.
    Engine::Transform* caption = buy->transform()->Find("BuyCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject()->activeInHierarchy(), c.buttonAfter);
  }
}

// The video button unlocks the next costume of the video order once the video is watched to the end;
// two in a window reach the limit, which lifts 20 minutes after the first (a clock set back counts too).
TEST_F(ShopTest, VideoUnlocksAreLimitedPerTimeWindow) {
  int64_t now = DateTimeTicks::UnixEpochTicks + 1000 * DateTimeTicks::TicksPerSecond;
  Shop::Clock = [&now] { return now; };
  LoadStage([](GameData& d) { d.Coin = 0; });
  auto* video = Engine::GameObject::Create("Video")->AddComponent<FakeVideo>();
  Step();
  video->StreamLoad().SetValue(true);
  OpenShop();
  Engine::Button* button = shop->_BtnRandom.Get();
  ASSERT_TRUE(Shown(button));
  ASSERT_TRUE(button->interactable);

  // Closed early: nothing.
  button->onClick.Invoke();
  EXPECT_EQ(video->shows, 1);
  Frostline::Ad::AdVideo::CloseAd();
  Step();
  EXPECT_TRUE(Saved().Skin.Unlocks.empty());

  const int64_t first = now;
  for (int expected : {2, 4}) {
    button->onClick.Invoke();
    Frostline::Ad::AdVideo::Complete();
    Step();
    EXPECT_TRUE(Owns(Reloaded(), expected)) << expected;
    EXPECT_EQ(Saved().Skin.CostumeNo, expected);
    now += 60 * DateTimeTicks::TicksPerSecond;
  }
  EXPECT_EQ(Saved().Ad.RandomGetCount, 2);
  EXPECT_EQ(Saved().Ad.RandomGetTick, first);
  EXPECT_TRUE(shop->IsLimit());
  EXPECT_FALSE(button->interactable);

  now = first + 19 * 60 * DateTimeTicks::TicksPerSecond;
  Step();
  EXPECT_TRUE(shop->IsLimit());
  now = first - 20 * 60 * DateTimeTicks::TicksPerSecond;  // set back by 20 minutes
  Step();
  EXPECT_FALSE(shop->IsLimit());
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(Reloaded().Ad.RandomGetCount, 0);

  // Its label came back to full alpha with the button, and dims with it again.
  const auto* label = button->GetComponentInChildren<Engine::Label>(true);
  ASSERT_NE(label, nullptr);
  Step();
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);

  // No video ready: shown but not interactable.
  video->StreamLoad().SetValue(false);
  EXPECT_TRUE(Shown(button));
  EXPECT_FALSE(button->interactable);
  Step();
  EXPECT_FLOAT_EQ(label->color.a, button->colors.disabledColor.a);
}

// A save whose worn costume, unlock list or video counters are out of range still opens a shop in
// a sound state: nothing worn that does not exist, the preview in the built-in look, and the video
// window settled from whatever the counters say.
TEST_F(ShopTest, DamagedSavesOpenASoundShop) {
  struct Case {
    const char* name;
    int costume;
    int count;
    int64_t tick;
    bool limitAfterOpen;
    int countAfterOpen;
  };
  for (Case c : {Case{"unknown worn costume", 99, 0, 0, false, 0},
                 Case{"negative worn costume and count", -3, -5, INT64_MIN, false, -5},
                 Case{"huge count, tick from the far past", 0, INT_MAX, INT64_MIN, false, 0},
                 Case{"huge count, tick from the far future", 0, INT_MAX, INT64_MAX, false, 0},
                 Case{"count at the limit just now", 0, 2, -1, true, 2}}) {
    SCOPED_TRACE(c.name);
    const int64_t now = DateTimeTicks::Now();
    Shop::Clock = [now] { return now; };
    LoadStage([&](GameData& d) {
      d = GameData{};
      d.Skin.CostumeNo = c.costume;
      d.Skin.Unlocks = {{SkinType::Costume, 99}, {SkinType::Costume, -4}, {static_cast<SkinType>(7), 2}};
      d.Ad.RandomGetCount = c.count;
      d.Ad.RandomGetTick = c.tick == -1 ? now : c.tick;
    });
    OpenShop();
    Step(2);
    EXPECT_EQ(shop->IsLimit(), c.limitAfterOpen);
    EXPECT_EQ(Saved().Ad.RandomGetCount, c.countAfterOpen);
    auto* preview = Engine::FindObjectOfType<Preview>(true);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->ShownNo(), 0);
    EXPECT_NE(preview->Model(), nullptr);
    for (int no : {1, 2, 99}) {
      if (SkinThumbnail* slot = Slot(no)) {
        EXPECT_FALSE(slot->IsUnlocked()) << no;
      }
    }
    EXPECT_TRUE(Slot(0)->IsUnlocked());
    EXPECT_TRUE(Shown(shop->_BtnBuy.Get()));
  }
}

// The pager snaps a slow swipe to the nearest page and a long one to the next, a category button
// scrolls to its page, and the category of the page in view is highlighted.
TEST_F(ShopTest, PagerSnapsAndCategoriesFollowThePage) {
  LoadStage();
  OpenShop();
  ScrollRectEx* pager = Pager();
  ASSERT_EQ(pager->PageCount(), 2);  // 8 costumes: 6 + 2
  ASSERT_TRUE(pager->horizontal);
  auto highlighted = [this](int k) { return shop->_CategoryPages[static_cast<size_t>(k)]->gameObject()->activeSelf(); };
  Step(30);
  EXPECT_EQ(pager->SelectIndex(), 0);
  EXPECT_TRUE(highlighted(0));
  EXPECT_FALSE(highlighted(1));

  const Engine::Vector2 centre = ScreenPoint(pager->gameObject());
  // A short, slow drag springs back to the first page.
  Drag(centre, centre + Engine::Vector2(-150, 0), 40);
  Step(90);
  EXPECT_EQ(pager->SelectIndex(), 0);
  EXPECT_FLOAT_EQ(pager->content->anchoredPosition.x, 0.0f);

  // Past the half: the second page, and its category lights up.
  Drag(centre, centre + Engine::Vector2(-400, 0), 20);
  Step(90);
  EXPECT_EQ(pager->SelectIndex(), 1);
  EXPECT_FLOAT_EQ(pager->content->anchoredPosition.x, -pager->PageWidth());
  EXPECT_EQ(shop->PageIndex(), 1);
  EXPECT_TRUE(highlighted(1));
  EXPECT_FALSE(highlighted(0));

  // The first category's button scrolls back.
  shop->_CategoryBtns[0][0]->onClick.Invoke();
  EXPECT_TRUE(highlighted(0));
  Step(90);
  EXPECT_EQ(pager->SelectIndex(), 0);
  EXPECT_FLOAT_EQ(pager->content->anchoredPosition.x, 0.0f);
}

// A tap on an owned slot wears it and saves; a locked one does nothing; the preview follows every
// change of the worn costume, also one made outside the shop; a worn costume's page opens first.
TEST_F(ShopTest, SlotsWearOwnedCostumesAndThePreviewFollows) {
  LoadStage([](GameData& d) {
    d.Skin.Unlocks = {{SkinType::Costume, 6}};
    d.Skin.CostumeNo = 6;
  });
  OpenShop();
  Step(10);
  ScrollRectEx* pager = Pager();
  EXPECT_EQ(pager->SelectIndex(), 1);  // costume 6 is on the second page
  auto* preview = Engine::FindObjectOfType<Preview>(true);
  EXPECT_EQ(preview->ShownNo(), 6);
  EXPECT_TRUE(Shown(Slot(6)->_TransEquip.Get()));

  Slot(3)->_BtnThumbnail->onClick.Invoke();  // a bonus costume, locked
  Step();
  EXPECT_EQ(Reloaded().Skin.CostumeNo, 6);
  EXPECT_TRUE(Shown(Slot(3)->_TransLockBonus.Get()));
  EXPECT_TRUE(Shown(Slot(2)->_TransLockMoney.Get()));

  Slot(0)->_BtnThumbnail->onClick.Invoke();
  Step();
  EXPECT_EQ(Reloaded().Skin.CostumeNo, 0);
  EXPECT_TRUE(Shown(Slot(0)->_TransEquip.Get()));
  EXPECT_FALSE(Shown(Slot(6)->_TransEquip.Get()));
  EXPECT_EQ(preview->ShownNo(), 0);

  Saved().Skin.CostumeNo = 6;  // from elsewhere
  Step();
  EXPECT_EQ(preview->ShownNo(), 6);
  EXPECT_TRUE(Shown(Slot(6)->_TransEquip.Get()));
}

// The return button slides the shop out and unloads it; the title takes taps again.
// The shop's room is set for the portrait layout: in a wide window it is drawn in the canvases'
// centre column only (sliding in, through a picture of the column's size), in a portrait one over
// the whole screen.
TEST_F(ShopTest, TheRoomStaysInTheLayoutsColumn) {
  struct Case {
    int width, height;
    float columnX, columnWidth;  // in pixels
  };
  struct RestoreScreen {
    ~RestoreScreen() { Engine::Screen::SetSize(640, 1136); }
  } restore;
  for (Case c : {Case{1280, 800, 414.6f, 450.7f}, Case{640, 1136, 0.0f, 640.0f}, Case{1080, 2340, 0.0f, 1080.0f}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Engine::Screen::SetSize(c.width, c.height);
    ShopScreen::RT_Skin.reset();  // an earlier test may have left its shop open
    LoadStage();
    ASSERT_NE(top->_BtnShop.Get(), nullptr);
    Step(30);
    top->_BtnShop->onClick.Invoke();
    Step();
    ASSERT_NE(ShopScreen::RT_Skin, nullptr);
    EXPECT_NEAR(ShopScreen::RT_Skin->width(), c.columnWidth, 1.0f);
    EXPECT_EQ(ShopScreen::RT_Skin->height(), c.height);
    for (int i = 0; i < 60 && !ShopUp(); ++i) Step();
    ASSERT_TRUE(ShopUp());
    Engine::Camera* room = nullptr;
    for (Engine::Camera* cam : Engine::Camera::allCameras()) {
      if (cam->gameObject()->name() == "ShopCamera") room = cam;
    }
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->targetTexture, nullptr) << "drawing itself once it is in";
    const Engine::Rect r = room->pixelRect();
    EXPECT_NEAR(r.x, c.columnX, 1.0f);
    EXPECT_NEAR(r.width, c.columnWidth, 1.0f);
    EXPECT_NEAR(r.height, static_cast<float>(c.height), 0.5f);
    shop->_BtnReturn->onClick.Invoke();
    Step(60);
  }
}

TEST_F(ShopTest, ReturnClosesTheShopAndFreesTheTitle) {
  LoadStage();
  OpenShop();
  auto* host = Engine::FindObjectOfType<ShopScreen>(true);
  ASSERT_TRUE(host->IsShow());
  EXPECT_TRUE(top->IsLock());
  EXPECT_TRUE(Frostline::Instance::game()->IsOverrideScene);
  shop->_BtnReturn->onClick.Invoke();
  Step(60);
  EXPECT_EQ(Engine::FindObjectOfType<Shop>(true), nullptr);
  EXPECT_FALSE(host->IsShow());
  EXPECT_FALSE(top->IsLock());
  EXPECT_FALSE(Frostline::Instance::game()->IsOverrideScene);
  EXPECT_EQ(ShopScreen::RT_Skin, nullptr);
  EXPECT_EQ(Frostline::Instance::game()->Status(), Frostline::App::GameStatus::Top);
}

}  // namespace
}  // namespace FrostlineTest
