#pragma once
// Switches scenery off once the skater has gone a set depth past it.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Frostline::App::Game::Gimmick {

class ZDistanceDisabler : public Engine::Behaviour {
 public:
  float _Distance = 10.0f;
  FL_FIELDS(_Distance)

 protected:
  void Update() override;

 private:
  Engine::Ref<Engine::GameObject> player_;
};

}  // namespace Frostline::App::Game::Gimmick
