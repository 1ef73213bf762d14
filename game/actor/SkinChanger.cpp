#include "game/actor/SkinChanger.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/rx/Rx.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/res/Skin.h"
#include "game/foundation/AppLanguage.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Game::Actor::SkinChanger)

namespace Frostline::App::Game::Actor {

namespace {

bool InNewCostume() {
  const Manager::GameController* game = Instance::game();
  return game && game->IsStatus(GameStatus::NewCostume);
}

}  // namespace

// In Start, so every listener has subscribed in its Awake before the first swap is announced.
void SkinChanger::Start() {
  chinese_ = AppLanguage::IsSimplifiedChinese();
  Manager::SaveManager* save = Instance::save();
  const int saved = save ? save->Game().Skin.CostumeNo : 0;
  // The scene's built-in model is the non-Chinese costume 0.
  if (saved == 0 && chinese_ && !InNewCostume()) Swap(0, true);
  Watch();
  Engine::Rx::EveryUpdate().Subscribe([this](int64_t) { Watch(); }).AddTo(*this);
}

void SkinChanger::Watch() {
  Manager::SaveManager* save = Instance::save();
  if (!save) return;
  const int no = save->Game().Skin.CostumeNo;
  if (no == shown_ || InNewCostume()) return;
  shown_ = no;
  Swap(no, chinese_);
}

void SkinChanger::Swap(int no, bool chinese) {
  std::shared_ptr<Engine::Prefab> tpl = Res::Skin::Load(no, gameObject(), chinese);
  // An unknown costume keeps the model she wears (the store has logged the key).
  if (!tpl) return;
  Engine::Transform* holder = transform();
  if (holder->childCount() > 0) Engine::Object::DestroyImmediate(holder->GetChild(0)->gameObject());
  Engine::GameObject* model = Engine::Instantiate(*tpl, holder, false);
  if (!model) return;
  template_ = std::move(tpl);
  model->transform()->SetSiblingIndex(0);
  _ChangeStream.OnNext(model);
  SetRagdoller(model);
}

void SkinChanger::SetRagdoller(Engine::GameObject*) {}

}  // namespace Frostline::App::Game::Actor
