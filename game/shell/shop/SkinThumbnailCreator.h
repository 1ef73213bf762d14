#pragma once
// The thumbnail studio of the shop: one stage (lights, backdrop, an anchor) per kind of costume and
// one camera. Create puts a model on its stage's anchor and renders it once into a texture; the
// camera is off otherwise, so the studio costs nothing between pictures.

#include <memory>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SkinType.h"

namespace Engine {
class Camera;
class RenderTexture;
}  // namespace Engine

namespace Frostline::App::Game::Shop {

class SkinThumbnailCreator : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Engine::Transform>> _SkinRoot;  // one anchor per SkinType
  FL_FIELDS(_SkinRoot)

  // Renders `skin` on the anchor of `type` into `rTex` at once.
  void Create(const std::shared_ptr<Engine::RenderTexture>& rTex, Engine::GameObject* skin, Data::SkinType type);

  Engine::Camera* StudioCamera() const { return _Camera.Get(); }
  // Pictures taken so far (for tests and benchmarks).
  int CreatedCount() const { return created_; }

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Camera> _Camera;
  int created_ = 0;
};

}  // namespace Frostline::App::Game::Shop
