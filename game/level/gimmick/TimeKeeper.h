#pragma once
// A slow-motion trigger: the skater's first contact starts slow motion (before a fork, so she has
// time to choose) or ends it (past the fork's signs).

#include "engine/assets/TypeInfo.h"
#include "game/actor/Lanesmith.h"
#include "game/level/gimmick/GimmickBase.h"

namespace Frostline::App::Game::Gimmick {

class TimeKeeper : public GimmickBase {
 public:
  enum class Type : int32_t { Start = 0, End = 1, Max = 2 };

  Type _Type = Type::Start;
  float _TimeScale = 0.5f;
  // Where a keeper on a fork's marker stands, measured from the fork's start (negative: before it).
  float _Offset = 3.0f;
  FL_FIELDS(_Type, _TimeScale, _Offset)

  // Where to stand, when the creator knows; the cursor must outlive the keeper.
  const Actor::Lanesmith::RoadData* RoadData = nullptr;

  bool used() const { return used_; }

 protected:
  void Start() override;

 private:
  Actor::Lanesmith::RoadData road_;
  bool used_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
