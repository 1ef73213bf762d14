#pragma once
// In bonus stages, gives the skater's model the bonus animation set, now and after every costume change.

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Actor {

class AnimatorChanger : public Engine::Behaviour {
  FL_FIELDS(_Bonus)

  std::shared_ptr<Engine::AnimatorController> _Bonus;

 protected:
  void Awake() override;

 private:
  void Apply();
};

}  // namespace Frostline::App::Game::Actor
