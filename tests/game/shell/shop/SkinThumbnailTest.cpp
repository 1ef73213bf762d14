// Shop thumbnails: with 13 costumes (three pages: 6, 6, 1) only the page in view and its neighbours
// take pictures, at most one slot a frame; a page that comes into view gets its pictures then; an
// empty cell shows nothing.
#include <gtest/gtest.h>

#include <set>

#include "game/core/scene/Stage.h"
#include "game/shell/shop/PageItem.h"
#include "game/shell/shop/ScrollRectEx.h"
#include "game/shell/shop/ShopFixture.h"
#include "game/shell/shop/SkinThumbnail.h"
#include "game/shell/shop/SkinThumbnailCreator.h"

namespace FrostlineTest {
namespace {

using Frostline::App::Game::Shop::PageItem;
using Frostline::App::Game::Shop::ScrollRectEx;
using Frostline::App::Game::Shop::SkinThumbnail;
using Frostline::App::Game::Shop::SkinThumbnailCreator;

class SkinThumbnailTest : public ShopFixture {
 protected:
  // The shipped costumes plus copies of costumes 1..5 under fresh ids, as the shop's catalog.
  void GrowCatalog(int total, bool emptyLast) {
    auto* stage = Engine::FindObjectOfType<Frostline::App::Scene::Stage>(true);
    ASSERT_NE(stage, nullptr);
    auto& costumes = stage->_DataSkin->Costumes;
    for (int i = 1; static_cast<int>(costumes.size()) < total; ++i) {
      auto copy = costumes[static_cast<size_t>(i)];
      copy.Guid += "-copy";
      costumes.push_back(copy);
    }
    if (emptyLast) costumes.back().Guid.clear();
  }
  std::vector<SkinThumbnail*> OnPage(int page) {
    std::vector<SkinThumbnail*> out;
    for (auto* s : Engine::FindObjectsOfType<SkinThumbnail>(true)) {
      auto* p = s->GetComponentInParent<PageItem>(true);
      if (p && p->Index == page) out.push_back(s);
    }
    return out;
  }
  static int Rendered(const std::vector<SkinThumbnail*>& slots) {
    int n = 0;
    for (auto* s : slots) n += s->IsRendered() ? 1 : 0;
    return n;
  }
};

TEST_F(SkinThumbnailTest, OnlyThePagesAroundTheOneInViewRenderOneSlotAFrame) {
  LoadStage();
  GrowCatalog(13, false);
  OpenShop();
  auto* pager = Engine::FindObjectOfType<ScrollRectEx>(true);
  ASSERT_EQ(pager->PageCount(), 3);
  auto* creator = Engine::FindObjectOfType<SkinThumbnailCreator>(true);
  ASSERT_NE(creator, nullptr);

  // Page 0 in view: pages 0 and 1 fill in, one picture a frame at most; page 2 stays dark and hidden.
  int last = creator->CreatedCount();
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    EXPECT_LE(creator->CreatedCount() - last, 1) << "frame " << frame;
    last = creator->CreatedCount();
  }
  EXPECT_EQ(Rendered(OnPage(0)), 6);
  EXPECT_EQ(Rendered(OnPage(1)), 6);
  ASSERT_EQ(OnPage(2).size(), 1u);
  EXPECT_EQ(Rendered(OnPage(2)), 0);
  EXPECT_FALSE(OnPage(2)[0]->gameObject()->activeSelf());
  EXPECT_EQ(creator->CreatedCount(), 12);
  // Each model is gone once its picture is taken.
  for (int p : {0, 1}) {
    for (auto* s : OnPage(p)) EXPECT_EQ(s->Mesh(), nullptr);
  }

  // The last page comes into view: its slot shows and is pictured; page 0 leaves the window.
  shop->PageItems()[2]->OnFocus();
  Step(120);
  EXPECT_EQ(pager->SelectIndex(), 2);
  EXPECT_TRUE(OnPage(2)[0]->gameObject()->activeSelf());
  EXPECT_FALSE(OnPage(0)[0]->gameObject()->activeSelf());
}

TEST_F(SkinThumbnailTest, AnEmptyCellShowsNothingAndCannotBeTapped) {
  LoadStage();
  GrowCatalog(9, true);
  OpenShop();
  Step(60);
  auto slots = OnPage(1);
  SkinThumbnail* empty = nullptr;
  for (auto* s : slots) {
    if (s->IsEmptyCell()) empty = s;
  }
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->_BtnThumbnail->enabled());
  for (Engine::Transform* child : empty->transform()->children()) EXPECT_FALSE(child->gameObject()->activeSelf());
  EXPECT_FALSE(empty->IsRendered());
}

}  // namespace
}  // namespace FrostlineTest
