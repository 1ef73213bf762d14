#pragma once
// A hazard on the course: touching it makes the skater fall, knocks her back, or collapses her
// like a rag doll, which ends the run.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "game/actor/IPathUpdater.h"
#include "game/actor/Lanesmith.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/IRoadData.h"

namespace Frostline::App::Game::Gimmick {

class DamageSetter : public GimmickBase, public IRoadData, public Actor::IPathUpdater {
 public:
  // Content names them "ころぶ", "ノックバック" and "ラグドール".
  enum class DamageType : int32_t { Fall = 0, KnockBack = 1, Ragdoll = 2, Max = 3 };

  float _Pos = 0.0f;
  bool _IsBranch = false;
  Engine::Ref<Actor::Lanesmith> _Lanesmith;
  DamageType _DamageType = DamageType::Fall;
  FL_FIELDS(_Pos, _IsBranch, _Lanesmith, _DamageType)

  // Its place, so it shows and hides by distance like the items.
  Actor::Lanesmith::RoadData* GetData() override { return &road_; }
  void UpdatePath() override;

 protected:
  void Start() override;

 private:
  Actor::Lanesmith::RoadData road_;
};

}  // namespace Frostline::App::Game::Gimmick
