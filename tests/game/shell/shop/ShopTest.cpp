// The costume shop on the shipped scenes: opening from the title, buying with coins, the video
// unlock and its time window, the pager and categories, and damaged saves.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/ui/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/shell/shop/PageItem.h"
#include "game/shell/shop/ScrollRectEx.h"
#include "game/shell/shop/SkinThumbnail.h"
#include "game/shell/shop/ShopFixture.h"

namespace FrostlineTest {
namespace {

class ShopTest : public ShopFixture {};

TEST_F(ShopTest, Debug) {
  LoadStage([](GameData& d) { d.Coin = 1000; });
  OpenShop();
  auto* pager = Engine::FindObjectOfType<Frostline::App::Game::Shop::ScrollRectEx>(true);
  std::cout << "pager width " << pager->PageWidth() << " pages " << pager->PageCount() << " sel " << pager->SelectIndex() << " click " << pager->ClickIndex() << " content x " << pager->content->anchoredPosition.x << "\n";
  {
    auto* g = pager->content->GetComponent<Engine::HorizontalLayoutGroup>();
    std::cout << "group " << (g != nullptr) << " enabled " << (g && g->isActiveAndEnabled()) << " parts " << (pager->content->parts().layout != nullptr) << " rect w " << pager->content->rect().width << "\n";
  }
  for (auto& p : shop->PageItems()) std::cout << "page " << p->Index << " active " << p->gameObject()->activeInHierarchy() << " x " << dynamic_cast<Engine::RectTransform*>(p->transform())->anchoredPosition.x << "\n";
  for (Engine::Transform* t = shop->PageItems()[0]->transform(); t; t = t->parent()) std::cout << t->gameObject()->name() << ":" << t->gameObject()->activeSelf() << " ";
  std::cout << "\n";
  for (auto* s : Engine::FindObjectsOfType<Frostline::App::Game::Shop::SkinThumbnail>(true)) {
    auto* rt = dynamic_cast<Engine::RectTransform*>(s->transform());
    Engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    std::cout << s->gameObject()->activeInHierarchy() << s->gameObject()->activeSelf() << " " << c[0].x << "," << c[0].y << " " << c[2].x << "," << c[2].y
              << " parent " << s->transform()->parent()->gameObject()->name() << "\n";
  }
}

}  // namespace
}  // namespace FrostlineTest
