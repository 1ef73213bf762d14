#pragma once
// The shipped stage scene at its title with a chosen save, and the shop opened from the title's
// shop button the way a player opens it.
#include <functional>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/StandardSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/Top.h"
#include "game/shell/UIBase.h"
#include "game/shell/ads/AdVideo.h"
#include "game/shell/shop/Shop.h"
#include "game/shell/shop/ShopScreen.h"
#include "support/GameFixture.h"

namespace FrostlineTest {

class ShopFixture : public GameFixture {
 protected:
  ShopFixture() { Engine::InstallStandardSystems(world()); }
  ~ShopFixture() override {
    Frostline::App::Manager::GameController::GameMode = Frostline::App::GameMode::Undefined;
    Frostline::Ad::AdVideo::SetInstance(nullptr);
    Frostline::App::Scene::Shop::Clock = nullptr;
    Frostline::Core::UI::UIBase::ClearTransition();
  }

  using GameData = Frostline::App::Manager::GameData;

  // Saves `edit` applied to a fresh record and loads the stage scene at its title.
  void LoadStage(const std::function<void(GameData&)>& edit = {}) {
    auto* save = Frostline::Instance::save();
    ASSERT_NE(save, nullptr);
    if (edit) edit(save->Game());
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Step(3);
    top = Engine::FindObjectOfType<Frostline::App::Presenter::Top>();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->IsShow());
  }
  // The title's shop button, then frames until the shop has slid in (or a second has passed).
  void OpenShop() {
    ASSERT_NE(top->_BtnShop.Get(), nullptr);
    Step(30);
    top->_BtnShop->onClick.Invoke();
    for (int i = 0; i < 60 && !ShopUp(); ++i) Step();
    ASSERT_TRUE(ShopUp());
  }
  bool ShopUp() {
    shop = Engine::FindObjectOfType<Frostline::App::Scene::Shop>(true);
    return shop && !shop->IsSliding() && shop->IsInputOn();
  }
  static Frostline::App::Manager::GameData& Saved() { return Frostline::Instance::save()->Game(); }
  // The save as it is on disk.
  static GameData Reloaded() {
    auto* save = Frostline::Instance::save();
    save->Load();
    return save->Game();
  }
  static Engine::Button* ButtonOf(Engine::Component* c) { return c ? c->GetComponent<Engine::Button>() : nullptr; }
  // Screen point of a UI object's centre.
  static Engine::Vector2 ScreenPoint(Engine::GameObject* go) {
    auto* rect = dynamic_cast<Engine::RectTransform*>(go->transform());
    auto* canvas = go->GetComponentInParent<Engine::Canvas>();
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
  }

  Frostline::App::Presenter::Top* top = nullptr;
  Frostline::App::Scene::Shop* shop = nullptr;
};

}  // namespace FrostlineTest
