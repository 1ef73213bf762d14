#pragma once
// A pose-jump obstacle: a ramp and a banana lying across the course behind it. Time slows as the
// skater nears so she can pick the ramp's pose; in that pose she jumps over the banana, in any
// other she skids on it and falls.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/actor/IPathUpdater.h"
#include "game/actor/Lanesmith.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Enums.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/IRoadData.h"
#include "game/level/gimmick/JumpLanding.h"

namespace Frostline::App::Game::Gimmick {

class Banana : public GimmickBase, public IRoadData, public Actor::IPathUpdater {
 public:
  std::shared_ptr<const Frostline::Data::DataGame> _DataGame;  // "DataGame" when empty
  float _Pos = 0.0f;
  App::Pose _Pose = App::Pose::A;
  bool _IsBranch = false;
  Engine::Ref<Engine::Transform> _TransJumper;
  Engine::Ref<Engine::Transform> _TransBanana;
  std::vector<Engine::Ref<Engine::MeshRenderer>> _MRColor;
  Engine::Ref<Actor::Lanesmith> _Lanesmith;
  FL_FIELDS(_DataGame, _Pos, _Pose, _IsBranch, _TransJumper, _TransBanana, _MRColor, _Lanesmith)

  Actor::Lanesmith::RoadData _Jumper;
  Actor::Lanesmith::RoadData _Banana;

  Actor::Lanesmith::RoadData* GetData() override { return &_Jumper; }
  void UpdatePath() override;

  bool active() const { return active_; }
  bool success() const { return success_; }

 protected:
  void Start() override;

 private:
  void OnZone(const Collision::HitParam& hit);

  Engine::Ref<Engine::Animator> anim_;
  JumpLanding landing_;
  bool active_ = false;
  bool success_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
