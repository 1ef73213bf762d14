#pragma once
// Removes a piece of debris once it has fallen below `_Height` (off the edge of the world).

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Frostline::App::Game::Gimmick {

class FallChecker : public Engine::Behaviour {
 public:
  float _Height = -5.0f;
  FL_FIELDS(_Height)

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Transform> watched_;
  bool done_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
