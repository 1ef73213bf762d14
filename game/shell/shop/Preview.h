#pragma once
// The shop's large preview: the worn costume's model on the preview stage, replaced whenever the
// worn costume changes (in the shop or anywhere else).

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/data/DataSkin.h"

namespace Engine {
class Prefab;
}

namespace Frostline::App::Game::Shop {

class Preview : public Engine::Behaviour {
 public:
  std::shared_ptr<Data::DataSkin> _DataSkin;
  FL_FIELDS(_DataSkin)

  Engine::GameObject* Model() const { return model_.Get(); }
  int ShownNo() const { return shownNo_; }

 protected:
  void Start() override;

 private:
  void Show(int no);

  Engine::Ref<Engine::GameObject> model_;
  Engine::Ref<Engine::GameObject> holder_;
  int shownNo_ = -1;
};

}  // namespace Frostline::App::Game::Shop
