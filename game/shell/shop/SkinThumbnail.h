#pragma once
// One costume slot of a shop page. It loads its costume model in the background (one slot at a
// time, and not while its page is out of view), has the studio take its picture once into its own
// texture (one slot at a time, only for the page in view and its neighbours), then drops the model.
// It shows whether the costume is worn, owned, or locked behind the bonus gauge or coins, and a tap
// on an owned costume wears it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSystem.h"
#include "game/core/SkinType.h"
#include "game/core/data/DataSkin.h"

namespace Engine {
class Button;
class RawImage;
class RenderTexture;
}  // namespace Engine

namespace Frostline::App::Game::Shop {

class PageItem;
class SkinThumbnailCreator;

class SkinThumbnail : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Button> _BtnThumbnail;
  std::vector<Engine::Ref<Engine::RawImage>> _Thumbnail;
  Engine::Ref<Engine::Transform> _TransEquip;
  Engine::Ref<Engine::Transform> _TransUnlock;
  Engine::Ref<Engine::Transform> _TransLockBonus;
  Engine::Ref<Engine::Transform> _TransLockMoney;
  FL_FIELDS(_BtnThumbnail, _Thumbnail, _TransEquip, _TransUnlock, _TransLockBonus, _TransLockMoney)

  static constexpr int TextureSize = 256;

  // Set by the shop before the slot starts.
  Data::SkinType SkinType = Data::SkinType::Costume;
  const Data::SkinData* Data = nullptr;
  Engine::Ref<SkinThumbnailCreator> Creator;

  // The background load: waits for its turn, loads the model and makes the slot's texture.
  static Engine::Routine Load(Engine::Ref<SkinThumbnail> slot);
  // The picture: one frame to pose the model, one camera frame, then the model goes.
  Engine::Routine CreateThumbnail(std::shared_ptr<Engine::RenderTexture> rt, std::function<void()> finished);

  bool IsUnlocked() const { return unlocked_; }
  bool IsEmptyCell() const { return empty_; }
  // The picture has been taken (the raw images are on).
  bool IsRendered() const;
  Engine::GameObject* Mesh() const { return _Mesh.Get(); }
  const std::shared_ptr<Engine::RenderTexture>& Texture() const { return _RTexture; }
  static bool IsLoadingAny() { return _IsLoading; }
  static bool IsCreatingAny() { return _IsCreatingStaticIcon; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateState();
  void OnCulling(bool visible);
  void OnTick();
  void StopRender();

  Engine::Ref<Engine::GameObject> _Mesh;
  std::shared_ptr<Engine::RenderTexture> _RTexture;
  Engine::Ref<PageItem> page_;
  Engine::RoutineHandle render_;
  bool unlocked_ = false;
  bool empty_ = false;
  bool loaded_ = false;

  static inline bool _IsLoading = false;
  static inline bool _IsCreatingStaticIcon = false;
};

}  // namespace Frostline::App::Game::Shop
