/*
 * Runs the costume shop from page building to saved purchases. Init builds the pages and prepares
 * the slide animations and the preview; Start then wires the buttons, the wallet and the video
 * state. Coin purchases and video unlocks take the same path: pick the first locked costume,
 * change the save, write it, publish a Purchase and refresh both buttons. The video button depends
 * on three flags: something is left to unlock, a video is loaded, and the time window's limit is
 * not reached.
 */
#include "game/shell/shop/Shop.h"

#include <algorithm>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIRenderGraphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DateTimeTicks.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/ButtonExtension.h"
#include "game/shell/SkinUtil.h"
#include "game/shell/ads/AdVideo.h"
#include "game/shell/shop/PageItem.h"
#include "game/shell/shop/ScrollRectEx.h"
#include "game/shell/shop/ShopScreen.h"
#include "game/shell/shop/SkinThumbnail.h"
#include "game/shell/shop/SkinThumbnailCreator.h"

FL_TYPE(Frostline::App::Scene::Shop)

namespace Frostline::App::Scene {

using Data::SkinType;
using Data::UnlockType;

// One stream serves every Shop instance and is built on first use, so a listener can subscribe
// before a shop exists and stay subscribed after it closes.
Engine::Subject<Shop::Purchase>& Shop::PurchaseStream() {
  static Engine::Subject<Purchase> stream;
  return stream;
}

int64_t Shop::Now() { return Clock ? Clock() : Utility::DateTimeTicks::Now(); }

int Shop::Price() const { return _DataGame ? _DataGame->System.SkinUnlockMoneyAmount : 0; }

void Shop::Init() {
  Engine::Camera* cam = SceneCamera();
  // Without a hosting popup there is no RT_Skin, and the camera keeps the target it has.
  if (cam && Game::Shop::ShopScreen::RT_Skin) cam->targetTexture = Game::Shop::ShopScreen::RT_Skin;

  _OpenCustomAnim = [this](std::function<void()> finish) {
    // The caller's finish runs first. Follow(0) must come after sliding_ is cleared, because
    // LateUpdate no longer moves the canvas from then on and it would rest at its last offset.
    auto shown = [this, finish] {
      finish();
      // From here on the shop draws itself.
      sliding_ = false;
      if (Engine::Camera* c = SceneCamera()) c->targetTexture = nullptr;
      Follow(0.0f);
    };
    const Shop::Param* p = Base::Param<Shop::Param>();
    if (p && p->SlideX) Follow(p->SlideX());
    if (p && p->OpenAnim) {
      p->OpenAnim(shown);
    } else {
      shown();
    }
  };
  _CloseCustomAnim = [this](std::function<void()> finish) {
    // Set before the animation starts, so LateUpdate follows the popup again while the camera goes
    // back to drawing into the popup's texture.
    sliding_ = true;
    if (Engine::Camera* c = SceneCamera()) c->targetTexture = Game::Shop::ShopScreen::RT_Skin;
    const Shop::Param* p = Base::Param<Shop::Param>();
    if (p && p->CloseAnim) {
      p->CloseAnim(std::move(finish));
    } else {
      finish();
    }
  };

  // This order matters: SetupCategories subscribes to the page items that BuildPages collects.
  BuildPages();
  SetupCategories();

  // The image gets a handle made from a plain pointer, so previewTexture_ has to keep the texture
  // alive while the image shows it.
  previewTexture_ = std::make_shared<Engine::RenderTexture>(PreviewTextureSize, PreviewTextureSize, true);
  if (Engine::RawImage* image = _PreviewImage.Get()) {
    image->textureHandle = Engine::UIRenderGraphics::Handle(previewTexture_.get());
    image->SetEnabled(true);
  }
  if (Engine::Camera* preview = _PreviewCamera.Get()) preview->targetTexture = previewTexture_;
}

void Shop::BuildPages() {
  if (!_DataSkin || !_TemplatePage || !_TemplateSkinThumbnail || !_PageRoot) return;
  Engine::Transform* page = nullptr;
  const auto& costumes = _DataSkin->Costumes;
  for (size_t i = 0; i < costumes.size(); ++i) {
    // A new page opens at every sixth costume: with 14 costumes at i = 0, 6 and 12, the last page
    // holding two slots.
    if (i % MaxItemOnPage == 0) {
      Engine::GameObject* go = Engine::Instantiate(*_TemplatePage, _PageRoot.Get(), false);
      page = go->transform();
      if (auto* item = go->GetComponentInChildren<Game::Shop::PageItem>(true)) {
        // Taken before the item is appended, so Index equals the item's position in pageItems_.
        item->Index = static_cast<int>(pageItems_.size());
        item->Root = _PageIconRoot;
        pageItems_.emplace_back(item);
      }
      if (pageItems_.size() >= 2) {
        if (auto* pager = _PageRoot->GetComponentInParent<Game::Shop::ScrollRectEx>(true)) pager->horizontal = true;
      }
    }
    Engine::GameObject* slot = Engine::Instantiate(*_TemplateSkinThumbnail, page, false);
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(slot->transform())) {
      // A grid around the page's centre, row by row from the top.
      const int columns = std::max(1, _GridColumns);
      // Rounded up, so a partly filled last row counts: 6 slots in 3 columns give 8 / 3 = 2 rows,
      // in 4 columns 9 / 4 = 2. With 3 columns and 200-unit cells, slot 0 lands at (-200, 100) and
      // slot 5 at (200, -100).
      const int rows = (MaxItemOnPage + columns - 1) / columns;
      const int j = static_cast<int>(i % MaxItemOnPage);
      const float x = (static_cast<float>(j % columns) - static_cast<float>(columns - 1) * 0.5f) * _GridCell.x;
      const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(j / columns)) * _GridCell.y;
      rt->SetAnchoredPosition({x, y});
    }
    if (auto* thumb = slot->GetComponentInChildren<Game::Shop::SkinThumbnail>(true)) {
      // Points into _DataSkin->Costumes, so that vector must not grow or be reordered while slots
      // exist. It has to be set before the slot's Start, which treats a null Data as an empty
      // slot.
      thumb->Data = &costumes[i];
      thumb->SkinType = SkinType::Costume;
      thumb->Creator = _SkinThumbnailCreator;
    }
  }
}

void Shop::SetupCategories() {
  // No page has index -1, so the first selection always passes the equality check in
  // ApplyCategoryPage.
  pageIndex_ = -1;
  for (size_t i = 0; i < _CategoryBtns.size(); ++i) {
    const int page = static_cast<int>(i);
    for (auto& ref : _CategoryBtns[i]) {
      if (Engine::Button* b = ref.Get()) {
        Ext::ButtonExtension::OnClickAsObservable(*b)
            .Subscribe([this, page] { ApplyCategoryPage(page, true); })
            .AddTo(*this);
      }
    }
  }
  // A page that reports itself selected passes focus = false: the pager is already showing it, and
  // asking for focus again would send the request in a circle.
  for (size_t i = 0; i < pageItems_.size(); ++i) {
    const int page = static_cast<int>(i);
    pageItems_[i]
        ->OnFocusPageObservable()
        .Where([](bool selected) { return selected; })
        .Subscribe([this, page](bool) { ApplyCategoryPage(page, false); })
        .AddTo(*this);
  }
}

void Shop::ApplyCategoryPage(int page, bool focus) {
  // Ends the loop between buttons and pages. A tap on category 2 stores 2 and focuses that page;
  // when the page then reports its selection, the call returns here. pageIndex_ must therefore be
  // stored before OnFocus.
  if (page == pageIndex_) return;
  pageIndex_ = page;
  for (size_t k = 0; k < _CategoryPages.size(); ++k) {
    if (Engine::Transform* t = _CategoryPages[k].Get()) t->gameObject()->SetActive(static_cast<int>(k) == page);
  }
  if (focus && page >= 0 && page < static_cast<int>(pageItems_.size())) {
    if (Game::Shop::PageItem* item = pageItems_[static_cast<size_t>(page)].Get()) item->OnFocus();
  }
}

// With no save manager, everything counts as locked.
bool Shop::IsUnlocked(int32_t no) const {
  Manager::SaveManager* save = Instance::save();
  if (!save) return false;
  for (const auto& u : save->Game().Skin.Unlocks) {
    if (u.Type == SkinType::Costume && u.No == no) return true;
  }
  return false;
}

// The coin list takes Money costumes whatever their order number. The video list takes any type
// but None, Money included, if the order is not negative. A Money costume with order -1 is thus
// sold for coins but not given for a video. The pointers stay valid only as long as
// _DataSkin->Costumes is unchanged.
std::vector<const Data::SkinData*> Shop::Locked(bool moneyOnly) const {
  std::vector<const Data::SkinData*> out;
  if (!_DataSkin) return out;
  for (const auto& c : _DataSkin->Costumes) {
    const bool kind = moneyOnly ? c.UnlockType == UnlockType::Money
                                : c.UnlockType != UnlockType::None && c.OrderRandomUnlock >= 0;
    if (kind && !IsUnlocked(c.No)) out.push_back(&c);
  }
  // Stable, so costumes with equal order numbers keep their list order and the next one offered
  // does not vary between calls.
  std::stable_sort(out.begin(), out.end(), [](const Data::SkinData* a, const Data::SkinData* b) {
    return a->OrderRandomUnlock < b->OrderRandomUnlock;
  });
  return out;
}

const Data::SkinData* Shop::NextMoneyCostume() const {
  auto locked = Locked(true);
  return locked.empty() ? nullptr : locked.front();
}

// False means either that there is no save manager or that the write failed.
bool Shop::Save() {
  Manager::SaveManager* save = Instance::save();
  return save && save->Save();
}

// Updates the wallet text even if there is no buy button. With a price of 500 and 300 coins, the
// button is visible but disabled and the hint shows; once no coin costume is left, both are
// hidden.
void Shop::CheckMoneyLock() {
  Engine::Button* buy = _BtnBuy.Get();
  Manager::SaveManager* save = Instance::save();
  if (!save) return;
  if (Engine::Text* wallet = _TextCoin.Get()) wallet->text = std::to_string(save->Game().Coin);
  if (!buy) return;
  const bool any = NextMoneyCostume() != nullptr;
  if (buy->gameObject()->activeSelf() != any) buy->gameObject()->SetActive(any);
  buy->interactable = save->Game().Coin >= Price();
  if (Engine::Transform* hint = _NeedMore.Get()) hint->gameObject()->SetActive(any && !buy->interactable);
}

void Shop::CheckVideo() {
  // Computed before the button is looked up, so IsExist() is right even without a button.
  isExist_ = !Locked(false).empty();
  Engine::Button* video = _BtnRandom.Get();
  if (!video) return;
  if (video->gameObject()->activeSelf() != isExist_) video->gameObject()->SetActive(isExist_);
  video->interactable = isLoaded_ && !isLimit_;
}

void Shop::Buy() {
  Manager::SaveManager* save = Instance::save();
  if (!save) return;
  // Read once, so the check, the deduction and the published price agree.
  const int price = Price();
  if (save->Game().Coin < price) return;
  if (const Data::SkinData* next = NextMoneyCostume()) {
    // The unlock and the deduction both happen before Save, so a single write holds the two
    // together. If the write fails, the change stays in memory and the event still goes out with
    // Saved = false.
    Game::Shop::SkinUtil::UnlockSkin(save->Game().Skin, next->No, _DataSkin.get());
    save->Game().Coin -= price;
    const bool saved = Save();
    PurchaseStream().OnNext(Purchase{next->No, price, save->Game().Coin, false, saved});
  }
  CheckMoneyLock();
  CheckVideo();
}

// Called when the video reports back, so the locked list is built anew and may be empty by then;
// in that case nothing is counted. The first unlock of a window stamps its start time. With a
// maximum of 3, the third unlock sets isLimit_.
void Shop::UnlockByVideo() {
  Manager::SaveManager* save = Instance::save();
  if (!save) return;
  auto locked = Locked(false);
  if (!locked.empty()) {
    Manager::AdData& ad = save->Game().Ad;
    Game::Shop::SkinUtil::UnlockSkin(save->Game().Skin, locked.front()->No, _DataSkin.get());
    // A damaged count (negative) starts a fresh window; a huge one stays at the limit.
    if (ad.RandomGetCount <= 0) {
      ad.RandomGetCount = 0;
      ad.RandomGetTick = Now();
    }
    if (ad.RandomGetCount < INT32_MAX) ++ad.RandomGetCount;
    isLimit_ = _DataSystem && ad.RandomGetCount >= _DataSystem->RandomGetAdsMax;
    const bool saved = Save();
    PurchaseStream().OnNext(Purchase{locked.front()->No, 0, save->Game().Coin, true, saved});
  }
  CheckVideo();
  CheckMoneyLock();
}

// Runs every frame but leaves at once unless the limit is reached. The window is measured from its
// first unlock, not its last. Distance counts in both directions, so a saved tick far in the
// future cannot hold the button locked until that date.
void Shop::CheckLimitWindow() {
  Manager::SaveManager* save = Instance::save();
  if (!isLimit_ || !save || !_DataSystem) return;
  Manager::AdData& ad = save->Game().Ad;
  const int64_t now = Now();
  // The distance in unsigned arithmetic: any pair of saved ticks, however damaged, has one.
  const uint64_t elapsed = now >= ad.RandomGetTick ? static_cast<uint64_t>(now) - static_cast<uint64_t>(ad.RandomGetTick)
                                                   : static_cast<uint64_t>(ad.RandomGetTick) - static_cast<uint64_t>(now);
  // Computed in double, so a long interval in minutes cannot overflow when turned into ticks.
  const double window = static_cast<double>(_DataSystem->RandomGetAdsIntervalMinutes) * 60.0 *
                        static_cast<double>(Utility::DateTimeTicks::TicksPerSecond);
  if (static_cast<double>(elapsed) < window) return;
  isLimit_ = false;
  // A zero count makes the next video unlock stamp a new start time. It is saved because Start
  // derives isLimit_ from the stored count.
  ad.RandomGetCount = 0;
  Save();
  CheckMoneyLock();
  CheckVideo();
}

void Shop::Start() {
  Manager::SaveManager* save = Instance::save();
  if (Engine::Button* back = _BtnReturn.Get()) {
    // First() lets one tap through, so further taps during the slide-out do not call Back again.
    Ext::ButtonExtension::ClickObservable(*back).First().Subscribe([this] { Back(); }).AddTo(*this);
  }
  CheckMoneyLock();
  // Watches the saved coins themselves, so changes made outside the shop also refresh the wallet
  // and the buy button.
  Engine::Rx::EveryValueChanged(*this, [] {
    Manager::SaveManager* s = Instance::save();
    return s ? s->Game().Coin : 0;
  }).Subscribe([this](int) { CheckMoneyLock(); }).AddTo(*this);
  if (Engine::Button* buy = _BtnBuy.Get()) {
    if (auto* label = buy->gameObject()->GetComponentInChildren<Engine::Text>(true))
      label->text = std::to_string(Price());
    Ext::ButtonExtension::ClickObservable(*buy)
        .Where([this](const Engine::Unit&) {
          Manager::SaveManager* s = Instance::save();
          return s && s->Game().Coin >= Price();
        })
        .Subscribe([this] { Buy(); })
        .AddTo(*this);
  }
  if (auto stream = Ad::AdVideo::OnStream()) {
    stream->Subscribe([this](bool loaded) {
            isLoaded_ = loaded;
            CheckVideo();
          })
        .AddTo(*this);
  } else {
    // Without a video service a video counts as watched at once, so one is always ready.
    isLoaded_ = true;
  }
  if (Engine::Button* video = _BtnRandom.Get()) {
    Ext::ButtonExtension::OnClickAsObservable(*video)
        .Subscribe([this] {
          // The video can end after the shop is destroyed; the Ref then yields null and the
          // callback does nothing.
          Engine::Ref<Shop> self(*this);
          Ad::AdVideo::Show([self] {
            if (Shop* s = self.Get()) s->UnlockByVideo();
          });
        })
        .AddTo(*this);
  }
  // The count survives a restart, so the limit is restored from it. If the window has passed
  // meanwhile, CheckLimitWindow lifts the limit on a later update. CheckVideo comes last because
  // it reads isLoaded_ and isLimit_.
  isLimit_ = save && _DataSystem && save->Game().Ad.RandomGetCount >= _DataSystem->RandomGetAdsMax;
  Engine::Rx::EveryUpdate().Subscribe([this](int64_t) { CheckLimitWindow(); }).AddTo(*this);
  CheckVideo();
}

void Shop::Follow(float x) {
  if (Engine::RectTransform* root = _SlideRoot.Get(); root && root->anchoredPosition.x != x)
    root->SetAnchoredPosition({x, root->anchoredPosition.y});
}

// sliding_ starts out true, so the canvas follows the popup even before the opening animation
// begins.
void Shop::LateUpdate() {
  if (!sliding_) return;
  const Shop::Param* p = Base::Param<Shop::Param>();
  if (p && p->SlideX) Follow(p->SlideX());
}

void Shop::OnDestroy() {
  if (Engine::Camera* preview = _PreviewCamera.Get()) preview->targetTexture = nullptr;
  Base::OnDestroy();
}

}  // namespace Frostline::App::Scene
