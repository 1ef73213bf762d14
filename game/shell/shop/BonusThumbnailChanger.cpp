/*
 * Toggles between two child graphics according to the next costume number in the save. Start binds
 * the shared render texture to the raw image once; after that only visibility changes, because new
 * pictures are drawn into that same texture.
 */
#include "game/shell/shop/BonusThumbnailChanger.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIRenderGraphics.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/shop/BonusThumbnailCreator.h"

FL_TYPE(Frostline::App::Game::Shop::BonusThumbnailChanger)

namespace Frostline::App::Game::Shop {

void BonusThumbnailChanger::Start() {
  Engine::Ref<Engine::RawImage> picture(GetComponentInChildren<Engine::RawImage>(true));
  Engine::Ref<Engine::Image> standIn(GetComponentInChildren<Engine::Image>(true));
  if (Engine::RawImage* raw = picture.Get())
    raw->textureHandle = Engine::UIRenderGraphics::Handle(BonusThumbnailCreator::RenderTexture().get());
  // A missing save reads as -1, the same as no next costume, so the plain image shows; number 0 is
  // a real costume and shows the picture.
  Engine::Rx::EveryValueChanged(*this, [] {
    Manager::SaveManager* save = Instance::save();
    return save ? save->Game().Skin.NextCostumeNo : -1;
  }).Subscribe([picture, standIn](int no) {
      if (Engine::RawImage* raw = picture.Get()) raw->gameObject()->SetActive(no >= 0);
      if (Engine::Image* image = standIn.Get()) image->gameObject()->SetActive(no < 0);
    }).AddTo(*this);
}

}  // namespace Frostline::App::Game::Shop
