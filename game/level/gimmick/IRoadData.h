#pragma once
// A level object's place on the course: a road cursor whose Dist is its distance along it.

#include "game/actor/Lanesmith.h"

namespace Frostline::App::Game::Gimmick {

class IRoadData {
 public:
  virtual ~IRoadData() = default;
  // Null when the object has no place on the course.
  virtual Actor::Lanesmith::RoadData* GetData() = 0;
};

}  // namespace Frostline::App::Game::Gimmick
