#pragma once
// The picture of the costume the diamond gauge leads to: the costume stands in its pose in a small
// studio whose camera films it into one shared texture for a second, once per costume for the whole
// run of the program (the picture survives scene loads).

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/data/DataSkin.h"

namespace Engine {
class Prefab;
class RenderTexture;
}  // namespace Engine

namespace Frostline::App::Game::Shop {

class BonusThumbnailCreator : public Engine::Behaviour {
 public:
  std::shared_ptr<Data::DataSkin> _DataSkin;
  Engine::Ref<Engine::Transform> _Root;
  std::shared_ptr<Engine::AnimatorController> _Anim;
  FL_FIELDS(_DataSkin, _Root, _Anim)

  static constexpr int TextureSize = 256;
  static constexpr double FilmSec = 1.0;

  // The texture every bonus picture shows (made on first use, kept for the program's run).
  static const std::shared_ptr<Engine::RenderTexture>& RenderTexture();
  // The costume whose picture the texture holds; -1 before the first.
  static int CreatedSkinNo() { return _CreateSkinNo; }
  static void ResetCreated() { _CreateSkinNo = -1; }

  Engine::GameObject* Model() const { return model_.Get(); }

 protected:
  void Start() override;

 private:
  void Film(int no);

  Engine::Ref<Engine::GameObject> model_;
  Engine::Ref<Engine::GameObject> holder_;
  static inline int _CreateSkinNo = -1;
};

}  // namespace Frostline::App::Game::Shop
