/*
 * Films a costume model into a static render texture. A watch on the save's next costume number
 * calls Film, which builds the model under a fresh holder, points the studio camera at the texture
 * and starts a timer. When the timer fires, the studio is switched off and the number is recorded,
 * which stops the watch from filming that costume again.
 */
#include "game/shell/shop/BonusThumbnailCreator.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/rx/Rx.h"
#include "game/core/SaveManager.h"
#include "game/core/res/Skin.h"
#include "game/foundation/AppLanguage.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/shell/shop/CostumeModel.h"

FL_TYPE(Frostline::App::Game::Shop::BonusThumbnailCreator)

namespace Frostline::App::Game::Shop {

const std::shared_ptr<Engine::RenderTexture>& BonusThumbnailCreator::RenderTexture() {
  static std::shared_ptr<Engine::RenderTexture> texture =
      std::make_shared<Engine::RenderTexture>(TextureSize, TextureSize, true);
  return texture;
}

void BonusThumbnailCreator::Start() {
  // Negative numbers (no costume, or no save) are dropped, and so is the number already filmed:
  // with _CreateSkinNo at 3, a new scene's component that sees 3 does nothing and the texture
  // keeps its picture.
  Engine::Rx::EveryValueChanged(*this, [] {
    Manager::SaveManager* save = Instance::save();
    return save ? save->Game().Skin.NextCostumeNo : -1;
  })
      .Where([](int no) { return no >= 0 && no != _CreateSkinNo; })
      .Subscribe([this](int no) { Film(no); })
      .AddTo(*this);
}

// The old holder goes first and takes its model with it, as the model is its child. The load is
// given the new holder, so each template belongs to one model's lifetime.
void BonusThumbnailCreator::Film(int no) {
  if (Engine::GameObject* old = holder_.Get()) Engine::Object::Destroy(old);
  model_ = {};
  Engine::GameObject* holder = Engine::GameObject::Create("BonusModel");
  holder->transform()->SetParent(transform(), false);
  holder_.Reset(holder);
  const Data::SkinData* data = _DataSkin ? _DataSkin->Find(no) : nullptr;
  auto tmpl = Res::Skin::Load(no, holder, AppLanguage::IsSimplifiedChinese());
  // A costume without a data row is tinted white and, below, stands in pose 0.
  Engine::GameObject* model = CostumeModel::Place(tmpl, holder->transform(),
                                                  data ? data->UnlockColor : Engine::Color(1, 1, 1, 1),
                                                  Layer::BonusThumbnail);
  if (!model) return;
  model_.Reset(model);
  if (auto* anim = model->GetComponentInChildren<Engine::Animator>(true)) {
    if (_Anim) anim->SetRuntimeAnimatorController(_Anim);
    anim->SetFloat("Pose", static_cast<float>(data ? data->AnimNo : 0));
  }
  Engine::Transform* root = _Root.Get();
  Engine::Camera* cam = root ? root->GetComponentInChildren<Engine::Camera>(true) : nullptr;
  if (!cam) return;
  root->gameObject()->SetActive(true);
  cam->targetTexture = RenderTexture();
  cam->SetEnabled(true);
  // The timer fires later, so it goes through a checked handle and looks the camera up again
  // instead of keeping raw pointers.
  Engine::Ref<BonusThumbnailCreator> self(*this);
  Engine::Rx::Timer(FilmSec)
      .Subscribe([self, no] {
        BonusThumbnailCreator* s = self.Get();
        if (!s) return;
        Engine::Transform* r = s->_Root.Get();
        if (Engine::Camera* c = r ? r->GetComponentInChildren<Engine::Camera>(true) : nullptr) c->targetTexture = nullptr;
        if (r) r->gameObject()->SetActive(false);
        // Recorded only after filming: if the component goes away earlier, its timer goes too and
        // the costume is filmed afresh next time.
        _CreateSkinNo = no;
        if (Engine::GameObject* m = s->model_.Get()) m->SetActive(false);
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Shop
