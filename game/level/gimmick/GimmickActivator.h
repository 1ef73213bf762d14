#pragma once
// Brings parts of the scene to life as the skater reaches them: its targets are hidden from the
// start and shown on her first contact.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/gimmick/GimmickBase.h"

namespace Frostline::App::Game::Gimmick {

class GimmickActivator : public GimmickBase {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> _Targets;
  FL_FIELDS(_Targets)

 protected:
  void Start() override;

 private:
  void SetTargets(bool active);
};

}  // namespace Frostline::App::Game::Gimmick
