#pragma once
// A reflection set-up used while a level is edited; it takes no part in play.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Frostline::App::Game::Gimmick {

class ReflectionProbe : public Engine::Behaviour {
 protected:
  void Start() override { gameObject()->SetActive(false); }
};

}  // namespace Frostline::App::Game::Gimmick
