/*
 * Hosts the shop in a popup that slides across the stage. On opening it creates the shared
 * picture, hands the shop its slide functions through Scene::Shop::Param, loads the scene and
 * parks itself off screen to the right. The shop then calls OpenAnim and later CloseAnim, and each
 * must call its finish argument for the shop to move on. Closing undoes the opening: popup,
 * texture and scene override are all released.
 */
#include "game/shell/shop/ShopScreen.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIRenderGraphics.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/SceneManager.h"
#include "game/core/adjuster/ColumnViewport.h"
#include "game/foundation/Instance.h"
#include "game/shell/shop/Shop.h"

FL_TYPE(Frostline::App::Game::Shop::ShopScreen)

namespace Frostline::App::Game::Shop {

namespace {
Engine::RectTransform* RectOf(Engine::GameObject* go) {
  return go ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
}

// Tweens the anchored x of `root`, then runs `done`.
void SlideTo(Engine::RectTransform& root, float x, std::function<void()> done) {
  // The tween's callbacks hold a Ref instead of the reference, so they do nothing once the popup
  // is destroyed.
  Engine::Ref<Engine::RectTransform> r(root);
  Engine::Tweens::To([r] { return r ? r->anchoredPosition.x : 0.0f; },
                     [r](const float& v) {
                       if (r) r->SetAnchoredPosition({v, r->anchoredPosition.y});
                     },
                     x, ShopScreen::SlideSec)
      .SetEase(Engine::Ease::OutCubic)
      .SetLink(*root.gameObject())
      .OnComplete(std::move(done));
}
}  // namespace

// Off-screen distance, at least the 640 units of the reference width. A square window gives 1 /
// 0.5634 * 640, about 1136; a 1080 x 2340 screen would give about 524 and is raised to 640. The
// height is at least 1 to avoid dividing by zero.
float ShopScreen::SideX() {
  const float w = static_cast<float>(Engine::Screen::width());
  const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
  return std::max(640.0f, (w / h) / ReferenceAspect * 640.0f);
}

float ShopScreen::SlideX() const {
  Engine::RectTransform* root = RectOf(RootObject());
  return root ? root->anchoredPosition.x : 0.0f;
}

void ShopScreen::Start() {
  OnOpen().Subscribe([this] { OnOpened(); }).AddTo(*this);
}

void ShopScreen::OnOpened() {
  // Has to exist before the scene change below, because Shop::Init points its camera at it.
  if (!RT_Skin) {
    // The picture fills the layout's column (the whole screen unless the window is wider), as the
    // shop's camera sees only that column.
    int width = 1, height = 1;
    Utility::Adjuster::ColumnViewport::ColumnSize(width, height);
    RT_Skin = std::make_shared<Engine::RenderTexture>(width, height, true);
  }
  Scene::Shop::Param param;
  Engine::Ref<ShopScreen> self(*this);
  // Measured once per opening, so the slide-out covers the same distance as the slide-in.
  const float side = SideX();
  param.SlideX = [self] { return self ? self->SlideX() : 0.0f; };
  param.OpenAnim = [self](std::function<void()> finish) {
    ShopScreen* host = self.Get();
    if (!host) {
      finish();
      return;
    }
    // One frame later, so the shop has drawn its first picture before it shows.
    Engine::Rx::TimerFrame(1).Subscribe([self, finish] {
      ShopScreen* s = self.Get();
      Engine::RectTransform* root = s ? RectOf(s->RootObject()) : nullptr;
      // With nothing left to slide, finish still runs; otherwise the shop would stay in its
      // sliding state and keep drawing into the texture.
      if (!root) {
        finish();
        return;
      }
      SlideTo(*root, 0.0f, [self, finish] {
        finish();
      });
    }).AddTo(*host);
  };
  param.CloseAnim = [self, side](std::function<void()> finish) {
    ShopScreen* s = self.Get();
    Engine::RectTransform* root = s ? RectOf(s->RootObject()) : nullptr;
    // The order counts: the shop finishes first, then the popup closes and its image drops the
    // handle, and only then is the texture released, so the image does not keep a handle to a
    // texture that is gone.
    auto done = [self, finish] {
      finish();
      if (ShopScreen* s2 = self.Get()) {
        s2->Close();
        if (s2->_TexSkin) s2->_TexSkin->textureHandle = 0;
      }
      RT_Skin.reset();
      if (auto* game = Instance::game()) game->IsOverrideScene = false;
    };
    if (!root) {
      done();
      return;
    }
    SlideTo(*root, side, done);
  };
  // Shop reads this back as Shop::Param, so the type inside the any must match. param is moved
  // from and must not be used afterwards.
  if (auto* scenes = Instance::scene()) scenes->Change("Shop", false, std::any(std::move(param)));
  if (Engine::RawImage* tex = _TexSkin.Get()) {
    tex->textureHandle = Engine::UIRenderGraphics::Handle(RT_Skin.get());
    tex->SetEnabled(true);
  }
  // Waits here until OpenAnim slides it to 0.
  if (Engine::RectTransform* root = RectOf(RootObject())) root->SetAnchoredPosition({side, root->anchoredPosition.y});
  if (auto* game = Instance::game()) game->IsOverrideScene = true;
}

}  // namespace Frostline::App::Game::Shop
