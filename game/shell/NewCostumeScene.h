#pragma once
// The showcase set of the new-costume screen: the costume to come or just won stands on its
// pedestal, tinted with its unlock colour; it dances and the won effect plays once it is won; a coin
// pile stands in when no costume is left.

#include <memory>
#include <optional>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subscription.h"
#include "game/core/data/DataSkin.h"
#include "game/shell/NewCostume.h"

namespace Engine {
class Prefab;
}

namespace Frostline::App::Game::Gimmick {

class NewCostumeScene : public Engine::Behaviour {
 public:
  using ShowType = Presenter::NewCostume::ShowType;

  std::shared_ptr<Data::DataSkin> _DataSkin;
  Engine::Ref<Engine::Transform> _ActorRoot;
  std::shared_ptr<Engine::AnimatorController> _AnimController;
  Engine::Ref<Engine::Transform> _Money;
  Engine::Ref<Engine::Transform> _EffectSkinGet;
  FL_FIELDS(_DataSkin, _ActorRoot, _AnimController, _Money, _EffectSkinGet)

  // The layout stream; set before the set starts (a later set replaces the reaction).
  const std::optional<Engine::Observable<ShowType>>& ShowStream() const { return showStream_; }
  void SetShowStream(Engine::Observable<ShowType> stream);

  // The costume model shown (null before the set starts).
  Engine::GameObject* Model() const { return model_.Get(); }
  int CostumeNo() const { return costumeNo_; }

 protected:
  void Start() override;

 private:
  void Watch();
  void OnShow(ShowType type);

  std::optional<Engine::Observable<ShowType>> showStream_;
  Engine::Subscription showSub_;
  std::shared_ptr<Engine::Prefab> template_;
  Engine::Ref<Engine::GameObject> model_;
  int costumeNo_ = -1;
  bool started_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
