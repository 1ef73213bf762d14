#pragma once
// The costume shop, a scene loaded on top of the stage while it waits at its title. Costumes lie six
// to a page on a snapping pager; each slot pictures its costume and wears it on a tap; the preview
// shows the worn one. The buy button buys the next coin costume; the video button unlocks the next
// costume of the video order after a rewarded video, a limited number of times per time window.
// While the hosting popup slides in and out, the shop camera draws into the popup's texture.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/rx/Rx.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataSkin.h"
#include "game/core/data/DataSystem.h"
#include "game/core/scene/Base.h"
#include "game/foundation/Roster.h"

namespace Engine {
class RectTransform;
class Text;
class Button;
class Camera;
class Prefab;
class RawImage;
class RenderTexture;
}  // namespace Engine

namespace Frostline::App::Game::Shop {
class PageItem;
class SkinThumbnailCreator;
}  // namespace Frostline::App::Game::Shop

namespace Frostline::App::Scene {

class Shop : public Base {
 public:
  std::shared_ptr<Data::DataSkin> _DataSkin;
  std::shared_ptr<Data::DataGame> _DataGame;
  std::shared_ptr<Data::DataSystem> _DataSystem;
  Engine::Ref<Engine::Button> _BtnReturn;
  std::shared_ptr<Engine::Prefab> _TemplatePage;
  std::shared_ptr<Engine::Prefab> _TemplateSkinThumbnail;
  Engine::Ref<Engine::Transform> _PageRoot;
  Engine::Ref<Game::Shop::SkinThumbnailCreator> _SkinThumbnailCreator;
  Engine::Ref<Engine::Camera> _PreviewCamera;
  Engine::Ref<Engine::RawImage> _PreviewImage;
  Engine::Ref<Engine::Button> _BtnBuy;
  Engine::Ref<Engine::Button> _BtnRandom;
  std::vector<Engine::Ref<Engine::Transform>> _CategoryPages;
  std::vector<std::vector<Engine::Ref<Engine::Button>>> _CategoryBtns;
  // The wallet, kept in view above the shop (the stage's coin display lies under it).
  Engine::Ref<Engine::Text> _TextCoin;
  // Shown while the buy button is up but the wallet is short of the price.
  Engine::Ref<Engine::Transform> _NeedMore;
  // The canvas content that slides with the hosting popup (canvases draw over every camera, so
  // they cannot travel inside the popup's picture).
  Engine::Ref<Engine::RectTransform> _SlideRoot;
  // Where the pages put their icons, and the grid the slots of a page stand in.
  Engine::Ref<Engine::Transform> _PageIconRoot;
  int _GridColumns = 3;
  Engine::Vector2 _GridCell{200.0f, 200.0f};
  FL_FIELDS(_DataSkin, _DataGame, _DataSystem, _BtnReturn, _TemplatePage, _TemplateSkinThumbnail, _PageRoot,
            _SkinThumbnailCreator, _PreviewCamera, _PreviewImage, _BtnBuy, _BtnRandom, _CategoryPages,
            _CategoryBtns, _TextCoin, _NeedMore, _SlideRoot, _PageIconRoot, _GridColumns, _GridCell)

  static constexpr int MaxItemOnPage = 6;
  static constexpr int PreviewTextureSize = 512;

  // What the hosting popup hands over: its slide-in and slide-out, each calling its argument when done.
  struct Param {
    std::function<void(std::function<void()>)> OpenAnim;
    std::function<void(std::function<void()>)> CloseAnim;
    // The popup's horizontal offset in reference units while it slides.
    std::function<float()> SlideX;
  };

  // One purchase or video unlock, published once it is saved.
  struct Purchase {
    int32_t No = 0;
    int32_t Price = 0;   // 0 for a video unlock
    int32_t Wallet = 0;  // coins after it
    bool Video = false;
    bool Saved = false;  // the save reached the disk
  };
  static Engine::Observable<Purchase> OnPurchaseObservable() { return PurchaseStream().AsObservable(); }

  // The clock of the video-unlock window, in save ticks (tests replace it; null: the local time).
  static inline std::function<int64_t()> Clock;

  int PageIndex() const { return pageIndex_; }
  const std::vector<Engine::Ref<Game::Shop::PageItem>>& PageItems() const { return pageItems_; }
  bool IsExist() const { return isExist_; }
  bool IsLoaded() const { return isLoaded_; }
  bool IsLimit() const { return isLimit_; }
  // True while the hosting popup slides (the shop is seen through its picture).
  bool IsSliding() const { return sliding_; }
  const std::shared_ptr<Engine::RenderTexture>& PreviewTexture() const { return previewTexture_; }
  // The locked coin costume the buy button would buy next (null: none left).
  const Data::SkinData* NextMoneyCostume() const;
  int Price() const;

  void Init() override;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static Engine::Subject<Purchase>& PurchaseStream();
  static int64_t Now();

  void BuildPages();
  void SetupCategories();
  void ApplyCategoryPage(int page, bool focus);
  void CheckMoneyLock();
  void CheckVideo();
  void Buy();
  void UnlockByVideo();
  void CheckLimitWindow();
  bool IsUnlocked(int32_t no) const;
  // Locked costumes of `type` (or any type but None) in OrderRandomUnlock order.
  std::vector<const Data::SkinData*> Locked(bool moneyOnly) const;
  bool Save();
  void Follow(float x);

  std::shared_ptr<Engine::RenderTexture> previewTexture_;
  std::vector<Engine::Ref<Game::Shop::PageItem>> pageItems_;
  int pageIndex_ = -1;
  bool isExist_ = false;
  bool isLoaded_ = false;
  bool isLimit_ = false;
  bool sliding_ = true;
  Roster<Shop>::Entry rosterEntry_{this};
};

}  // namespace Frostline::App::Scene
