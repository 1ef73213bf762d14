/*
 * Places a trigger on the course, then lets its first hit change or restore the time scale. Start
 * takes the position from RoadData when that is set, otherwise from a fork holder on the same
 * object, and with neither leaves the transform alone.
 */
#include "game/level/gimmick/TimeKeeper.h"

#include "engine/assets/EnumRegistry.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/TimeController.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/ObstacleUtil.h"

namespace Frostline::App::Game::Gimmick {

void TimeKeeper::Start() {
  if (RoadData) {
    transform()->SetPositionAndRotation(RoadData->Pos, ObstacleUtil::Facing(RoadData->Dir));
  } else if (auto* holder = GetComponent<Actor::Lanesmith::BranchHolder>()) {
    Actor::Lanesmith* main = holder->Creator.Get();
    if (main && holder->Branch) {
      holder->Branch->Setup(*main);
      // With a fork starting at 40 and the default offset of 3, the keeper stands at 43.
      ObstacleUtil::Query(*main, road_, holder->Branch->DistStart + _Offset, false);
      transform()->SetPositionAndRotation(road_.Pos, ObstacleUtil::Facing(road_.Dir));
    }
  }
  if (auto* c = GetComponentInChildren<Engine::Collider>(true)) c->SetEnabled(true);
  _HitStream.Where([this](const Collision::HitParam&) { return !used_; })
      .Subscribe([this](const Collision::HitParam&) {
        // Set before the lookup, so the first hit counts as used even when there is no time
        // controller.
        used_ = true;
        Manager::TimeController* time = Instance::time();
        if (!time) return;
        if (_Type == Type::Start) {
          time->Change(_TimeScale, Manager::TimePriority::Default);
        } else {
          time->Restore(Manager::TimePriority::Default);
        }
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::TimeKeeper)
FL_ENUM(Frostline::App::Game::Gimmick::TimeKeeper::Type, Start, End)
