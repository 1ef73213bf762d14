/*
 * Builds the costume model when the set starts and reacts to the layout stream of the screen that
 * made it. SetShowStream and Start may come in either order, since Watch subscribes only once both
 * have happened. OnShow then plays the win reaction on the model kept in model_.
 */
#include "game/shell/NewCostumeScene.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/res/Skin.h"
#include "game/foundation/AppLanguage.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/shell/SkinUtil.h"

FL_TYPE(Frostline::App::Game::Gimmick::NewCostumeScene)

namespace Frostline::App::Game::Gimmick {

namespace {
// A layer belongs to a single object, so each descendant has to be set as well.
void SetLayerRecursively(Engine::Transform& t, int layer) {
  t.gameObject()->SetLayer(layer);
  for (Engine::Transform* child : t.children()) SetLayerRecursively(*child, layer);
}
}  // namespace

void NewCostumeScene::SetShowStream(Engine::Observable<ShowType> stream) {
  showStream_ = std::move(stream);
  if (started_) Watch();
}

void NewCostumeScene::Start() {
  started_ = true;
  Manager::GameController* game = Instance::game();
  Manager::SaveManager* save = Instance::save();
  const int unlockNo = game ? game->UnlockSkinNo : -1;
  // With UnlockSkinNo at 7 costume 7 is shown; at -1 the costume in the save is shown, or 0
  // without a save.
  costumeNo_ = unlockNo >= 0 ? unlockNo : (save ? save->Game().Skin.CostumeNo : 0);

  template_ = Res::Skin::Load(costumeNo_, gameObject(), AppLanguage::IsSimplifiedChinese());
  if (template_) {
    Engine::GameObject* model =
        Engine::Instantiate(*template_, _ActorRoot ? _ActorRoot.Get() : transform(), false);
    model_ = model;
    if (_AnimController) {
      if (auto* anim = model->GetComponentInChildren<Engine::Animator>(true))
        anim->SetRuntimeAnimatorController(_AnimController);
    }
    const Data::SkinData* data = _DataSkin ? _DataSkin->Find(costumeNo_) : nullptr;
    // A costume with no data entry is tinted white.
    Shop::SkinUtil::SetColor(model, data ? data->UnlockColor : Engine::Color(1, 1, 1, 1));
    // A negative layer number leaves the model on its own layers.
    if (const int reflection = Layer::Number(Layer::Reflection); reflection >= 0)
      SetLayerRecursively(*model->transform(), reflection);
  }
  if (_Money) _Money->gameObject()->SetActive(unlockNo < 0);
  // Comes last so that model_ is already set if a value arrives during the subscription.
  Watch();
}

void NewCostumeScene::Watch() {
  // Ends the earlier subscription first, so that one layout change never triggers two reactions.
  showSub_.Dispose();
  if (!showStream_) return;
  Engine::Ref<NewCostumeScene> self(this);
  showSub_ = showStream_->Subscribe([self](ShowType type) {
    if (NewCostumeScene* s = self.Get()) s->OnShow(type);
  });
}

// Both Max layouts make the model dance, but the effect is kept for a costume win. The NonMax
// layouts change nothing here.
void NewCostumeScene::OnShow(ShowType type) {
  if (type == ShowType::SkinMax && _EffectSkinGet) _EffectSkinGet->gameObject()->SetActive(true);
  if (type == ShowType::SkinMax || type == ShowType::MoneyMax) {
    if (Engine::GameObject* model = model_.Get()) {
      if (auto* anim = model->GetComponentInChildren<Engine::Animator>(true)) anim->SetTrigger("IsDance");
    }
  }
}

}  // namespace Frostline::App::Game::Gimmick
