/*
 * Awake finds the camera among the children and keeps it disabled; each Create call then switches
 * the stages, places the model and renders by hand, all before it returns. Create leaves the model
 * on the anchor and the stage switched on, so taking the model away is up to the caller.
 */
#include "game/shell/shop/SkinThumbnailCreator.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

FL_TYPE(Frostline::App::Game::Shop::SkinThumbnailCreator)

namespace Frostline::App::Game::Shop {

void SkinThumbnailCreator::Awake() {
  if (auto* cam = GetComponentInChildren<Engine::Camera>(true)) {
    _Camera.Reset(cam);
    cam->SetEnabled(false);
  }
  // Placeholders left on the anchors in content go at once.
  for (auto& anchor : _SkinRoot) {
    if (Engine::Transform* a = anchor.Get(); a && a->childCount() > 0)
      Engine::Object::DestroyImmediate(a->GetChild(0)->gameObject());
  }
}

void SkinThumbnailCreator::Create(const std::shared_ptr<Engine::RenderTexture>& rTex, Engine::GameObject* skin,
                                  Data::SkinType type) {
  // Stages go off before the chosen one comes on, so the last picture's lights and backdrop cannot
  // show in this one.
  for (auto& anchor : _SkinRoot) {
    if (Engine::Transform* a = anchor.Get(); a && a->parent()) a->parent()->gameObject()->SetActive(false);
  }
  const auto index = static_cast<size_t>(type);
  Engine::Transform* anchor = index < _SkinRoot.size() ? _SkinRoot[index].Get() : nullptr;
  if (anchor) {
    if (anchor->parent()) anchor->parent()->gameObject()->SetActive(true);
    if (skin) {
      skin->transform()->SetParent(anchor, false);
      skin->transform()->SetLocalPosition(Engine::Vector3(0.0f));
      skin->transform()->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
      skin->transform()->SetLocalScale(Engine::Vector3(1.0f));
    }
  }
  Engine::Camera* cam = _Camera.Get();
  // By now the model already hangs on the anchor; without a camera the texture and the count stay
  // as they were.
  if (!cam) return;
  cam->targetTexture = rTex;
  cam->SetEnabled(true);
  cam->Render();
  cam->SetEnabled(false);
  ++created_;
}

}  // namespace Frostline::App::Game::Shop
