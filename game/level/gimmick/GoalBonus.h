#pragma once
// The bonus stage's goal arch: it stands at the end of the course, facing along it, and its first
// skater contact completes the stage.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "game/actor/IPathUpdater.h"
#include "game/actor/Lanesmith.h"
#include "game/level/gimmick/GimmickBase.h"

namespace Frostline::App::Game::Gimmick {

class GoalBonus : public GimmickBase, public Actor::IPathUpdater {
 public:
  Engine::Ref<Actor::Lanesmith> _Lanesmith;  // found under the goal's parent when empty
  FL_FIELDS(_Lanesmith)

  // Places the goal at the end of the course.
  void UpdatePath() override;

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Game::Gimmick
