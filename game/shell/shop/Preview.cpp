#include "game/shell/shop/Preview.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>
#include "engine/rx/Rx.h"
#include "game/core/SaveManager.h"
#include "game/core/res/Skin.h"
#include "game/foundation/AppLanguage.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/shell/shop/CostumeModel.h"

FL_TYPE(Frostline::App::Game::Shop::Preview)

namespace Frostline::App::Game::Shop {

void Preview::Start() {
  Engine::Rx::EveryValueChanged(*this, [] {
    Manager::SaveManager* save = Instance::save();
    return save ? save->Game().Skin.CostumeNo : 0;
  }).Subscribe([this](int no) { Show(no); }).AddTo(*this);
}

void Preview::Show(int no) {
  if (Engine::GameObject* old = holder_.Get()) Engine::Object::Destroy(old);
  model_ = {};
  // Each model's load is tied to its own holder, so replacing the model releases the old template.
  Engine::GameObject* holder = Engine::GameObject::Create("PreviewModel");
  holder->transform()->SetParent(transform(), false);
  holder_.Reset(holder);
  const Data::SkinData* data = _DataSkin ? _DataSkin->Find(no) : nullptr;
  if (!data && _DataSkin && no != 0) {
    // A worn number no costume has (a damaged save): show the built-in look rather than nothing.
    Engine::Log::Warning("Preview: no costume " + std::to_string(no) + "; showing costume 0");
    no = 0;
    data = _DataSkin->Find(0);
  }
  auto tmpl = Res::Skin::Load(no, holder, AppLanguage::IsSimplifiedChinese());
  if (Engine::GameObject* model =
          CostumeModel::Place(tmpl, holder->transform(), data ? data->UnlockColor : Engine::Color(1, 1, 1, 1),
                              Layer::Preview)) {
    model_.Reset(model);
  }
  CostumeModel::SetLayerRecursively(*holder, Layer::Number(Layer::Preview));
  shownNo_ = no;
}

}  // namespace Frostline::App::Game::Shop
