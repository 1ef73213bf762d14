/*
 * Shows one costume slot: its lock and equip marks, its tap, and a picture drawn once from the 3D
 * model. Start launches Load, which brings in models one slot at a time; after that, page focus
 * events call OnTick until CreateThumbnail has drawn the picture and thrown the model away. Two
 * flags shared by the slots, _IsLoading and _IsCreatingStaticIcon, keep loads and drawings from
 * overlapping, so every way out has to release them. A tap only writes the save; the marks follow
 * from watching the worn costume's number.
 */
#include "game/shell/shop/SkinThumbnail.h"

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIRenderGraphics.h"
#include "engine/routine/Wait.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/core/SaveManager.h"
#include "game/core/res/Skin.h"
#include "game/core/scene/Base.h"
#include "game/foundation/AppLanguage.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/shell/ButtonExtension.h"
#include "game/shell/shop/CostumeModel.h"
#include "game/shell/shop/PageItem.h"
#include "game/shell/shop/SkinThumbnailCreator.h"

FL_TYPE(Frostline::App::Game::Shop::SkinThumbnail)

namespace Frostline::App::Game::Shop {

namespace {
void ShowMark(const Engine::Ref<Engine::Transform>& mark, bool on) {
  if (Engine::Transform* t = mark.Get(); t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}
}  // namespace

void SkinThumbnail::Awake() {
  // A shop that closed mid-load or mid-picture must not block the next one.
  _IsLoading = false;
  _IsCreatingStaticIcon = false;
}

// The flag is cleared only if this slot's own drawing is running, since it may belong to another
// slot. The model hangs under the scene, not the slot, so it has to be destroyed separately.
void SkinThumbnail::OnDestroy() {
  if (render_ && render_.IsRunning()) _IsCreatingStaticIcon = false;
  if (Engine::GameObject* mesh = _Mesh.Get()) Engine::Object::Destroy(mesh);
}

// The first image stands for all of them, as CreateThumbnail enables them together.
bool SkinThumbnail::IsRendered() const {
  return !_Thumbnail.empty() && _Thumbnail.front() && _Thumbnail.front()->enabled();
}

void SkinThumbnail::Start() {
  if (!Data || Data->Guid.empty()) {
    empty_ = true;
    for (Engine::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
    if (auto* image = GetComponent<Engine::Image>()) image->SetEnabled(false);
    if (Engine::Button* b = _BtnThumbnail.Get()) b->SetEnabled(false);
    return;
  }
  // Costume 0 is owned from the start. UpdateState leaves unlocked_ alone for it and looks up only
  // numbers above 0.
  unlocked_ = Data->No == 0;
  // Must precede UpdateState, which asks this page for focus if the slot's costume is worn.
  page_.Reset(GetComponentInParent<PageItem>(true));
  UpdateState();

  if (auto* scene = GetComponentInParent<Scene::Base>(true)) {
    // Driven by the scene, not the slot: it goes on while the slot's page is out of view.
    (void)Engine::StartRoutine(*scene, Load(Engine::Ref<SkinThumbnail>(*this)));
  }
  // Both the slot that loses the costume and the one that gains it see the number change, so each
  // corrects its own equip mark.
  Engine::Rx::EveryValueChanged(*this, [] {
    Manager::SaveManager* save = Instance::save();
    return save ? save->Game().Skin.CostumeNo : 0;
  }).Subscribe([this](int) { UpdateState(); }).AddTo(*this);

  if (Engine::Button* b = _BtnThumbnail.Get()) {
    Ext::ButtonExtension::ClickObservable(*b)
        .Where([this](const Engine::Unit&) { return unlocked_; })
        .Subscribe([this] {
          Manager::SaveManager* save = Instance::save();
          if (!save) return;
          if (SkinType == Data::SkinType::Costume) save->Game().Skin.CostumeNo = Data->No;
          save->Save();
        })
        .AddTo(*this);
  }
  Manager::SaveManager* save = Instance::save();
  PageItem* page = page_.Get();
  if (page && save && save->Game().Skin.CostumeNo == Data->No) page->FirstCursor = true;
  if (page) {
    page->OnCullingObservable().Subscribe([this](bool visible) { OnCulling(visible); }).AddTo(*this);
    // The value is ignored: pages that are not selected also get to draw their pictures, and each
    // event is another try for a slot that had to wait.
    page->OnFocusPageObservable().Subscribe([this](bool) { OnTick(); }).AddTo(*this);
  }
}

// Derives the marks afresh from the save. A Money costume without an unlock record shows just the
// money lock; with a record it shows the unlock mark, plus the equip mark when worn. Type None
// counts as owned without a record.
void SkinThumbnail::UpdateState() {
  Manager::SaveManager* save = Instance::save();
  if (!Data || !save) return;
  const Manager::SkinData& skin = save->Game().Skin;
  if (Data->No > 0) {
    bool owned = Data->UnlockType == Data::UnlockType::None;
    for (const auto& u : skin.Unlocks) owned = owned || (u.Type == SkinType && u.No == Data->No);
    unlocked_ = owned;
  }
  ShowMark(_TransUnlock, unlocked_);
  ShowMark(_TransLockBonus, !unlocked_ && Data->UnlockType == Data::UnlockType::Bonus);
  ShowMark(_TransLockMoney, !unlocked_ && Data->UnlockType == Data::UnlockType::Money);
  ShowMark(_TransEquip, unlocked_ && SkinType == Data::SkinType::Costume && skin.CostumeNo == Data->No);
  // Happens on every call, so the pager turns to the worn costume's page at Start, when its model
  // has loaded and when it is put on.
  if (skin.CostumeNo == Data->No) {
    if (PageItem* page = page_.Get()) page->OnFocus();
  }
}

void SkinThumbnail::OnCulling(bool visible) {
  if (gameObject()->activeSelf() == visible) return;
  // Before hiding, so the shared drawing flag is free for other slots while this one is out of
  // view.
  if (!visible) StopRender();
  gameObject()->SetActive(visible);
}

void SkinThumbnail::StopRender() {
  if (render_ && render_.IsRunning()) {
    render_.Stop();
    _IsCreatingStaticIcon = false;
    // The model may stand in the studio; it waits hidden for the next try.
    if (Engine::GameObject* mesh = _Mesh.Get()) mesh->SetActive(false);
  }
  render_ = {};
}

// Starts a drawing only if the slot is visible, its model is loaded, no picture exists yet and no
// other slot is drawing. Otherwise it just returns, and the next focus event tries again.
void SkinThumbnail::OnTick() {
  if (_Thumbnail.empty() || !_Thumbnail.front() || _Thumbnail.front()->enabled()) return;
  if (!gameObject()->activeInHierarchy() || !_Mesh || !_RTexture || _IsCreatingStaticIcon) return;
  if (render_ && render_.IsRunning()) return;
  render_ = Engine::StartRoutine(*this, CreateThumbnail(_RTexture, [this] {
                                   render_ = {};
                                   _IsCreatingStaticIcon = false;
                                 }));
}

// The slot can be destroyed during any wait, so it is passed as a Ref and looked up again after
// loading instead of being used through this.
Engine::Routine SkinThumbnail::Load(Engine::Ref<SkinThumbnail> slot) {
  co_await Engine::NextFrame();
  // The waits capture plain pointers to the frame's locals: temporaries with destructors inside a
  // co_await are not safe with every compiler this builds with.
  const Engine::Ref<SkinThumbnail>* watched = &slot;
  // A destroyed slot also ends this wait, and the check below then leaves before the loading flag
  // is taken.
  co_await Engine::WaitWhile([watched] { return *watched && !(*watched)->gameObject()->activeInHierarchy(); });
  co_await Engine::WaitWhile([] { return _IsLoading; });
  if (!slot) co_return;
  // No wait lies between seeing the flag clear and setting it, so two slots cannot both start
  // loading.
  _IsLoading = true;
  SkinThumbnail* s = slot.Get();
  auto* scene = s->GetComponentInParent<Scene::Base>(true);
  Engine::GameObject* holder = Engine::GameObject::Create(std::to_string(s->Data->No));
  holder->transform()->SetParent(scene ? scene->transform() : nullptr, false);
  Engine::Ref<Engine::GameObject> holderRef(*holder);
  auto task = Res::Skin::LoadAsync(s->Data->No, holder, AppLanguage::IsSimplifiedChinese());
  const Engine::LoadTask<Engine::Prefab>* pending = task.get();
  co_await Engine::WaitUntil([pending] { return !pending || pending->IsDone(); });
  // Cleared before any of the exits below; a path that left it set would keep the remaining slots
  // waiting.
  _IsLoading = false;
  s = slot.Get();
  if (!s || !holderRef) {
    if (holderRef) Engine::Object::Destroy(holderRef.Get());
    co_return;
  }
  if (!task || task->failed() || !task->result()) {
    Engine::Log::Warning("SkinThumbnail: no model for costume " + std::to_string(s->Data->No));
    Engine::Object::Destroy(holder);
    // A failed load still counts as finished. With no _Mesh, OnTick never draws, and the slot
    // keeps just its marks.
    s->loaded_ = true;
    s->UpdateState();
    co_return;
  }
  CostumeModel::Place(task->result(), holder->transform(), s->Data->UnlockColor, Layer::Preview);
  // Runs after Place so that it also reaches the model just put under the holder.
  CostumeModel::SetLayerRecursively(*holder, Layer::Number(Layer::Preview));
  s->_Mesh = holderRef;
  // Stays hidden until CreateThumbnail shows it for its own picture.
  holder->SetActive(false);
  s->_RTexture = std::make_shared<Engine::RenderTexture>(TextureSize, TextureSize, true);
  for (auto& image : s->_Thumbnail) {
    // Only the handle is set here; the images stay disabled, since an enabled one means the
    // picture is done. _RTexture keeps the texture alive for them.
    if (Engine::RawImage* raw = image.Get()) raw->textureHandle = Engine::UIRenderGraphics::Handle(s->_RTexture.get());
  }
  s->loaded_ = true;
  s->UpdateState();
}

// Spread over frames: show the model, draw it one frame later, then reveal the images after one
// more. The texture is taken by value, so the routine holds it while suspended.
Engine::Routine SkinThumbnail::CreateThumbnail(std::shared_ptr<Engine::RenderTexture> rt,
                                               std::function<void()> finished) {
  _IsCreatingStaticIcon = true;
  if (Engine::GameObject* mesh = _Mesh.Get()) mesh->SetActive(true);
  co_await Engine::NextFrame();
  // Looked up again after the wait, as the model may have been destroyed meanwhile.
  Engine::GameObject* mesh = _Mesh.Get();
  if (SkinThumbnailCreator* creator = Creator.Get()) creator->Create(rt, mesh, SkinType);
  if (mesh) mesh->SetActive(false);
  co_await Engine::NextFrame();
  for (auto& image : _Thumbnail) {
    if (Engine::RawImage* raw = image.Get()) raw->SetEnabled(true);
  }
  // This clears render_ and the shared flag while the routine is still running, so the lines after
  // it must not rely on either. The model can go because the picture now lives in the texture.
  if (finished) finished();
  if (Engine::GameObject* m = _Mesh.Get()) Engine::Object::Destroy(m);
  _Mesh = {};
}

}  // namespace Frostline::App::Game::Shop
