#pragma once
// A pose-jump obstacle: a snowman pops up beside the course as the skater nears, time slows while
// she picks the ramp's pose, and a snow block with the snowman behind it bars the way. In the
// ramp's pose she jumps and the snowman bursts into coins; in any other the block bursts on her and
// she falls.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/actor/IPathUpdater.h"
#include "game/actor/Lanesmith.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Enums.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/IRoadData.h"
#include "game/level/gimmick/JumpLanding.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Frostline::App::Game::Gimmick {

class IAction;
class MoneyMover;

class SnowMan : public GimmickBase, public IRoadData, public Actor::IPathUpdater {
 public:
  std::shared_ptr<const Frostline::Data::DataGame> _DataGame;  // "DataGame" when empty
  float _Pos = 0.0f;
  App::Pose _Pose = App::Pose::A;
  bool _IsBranch = false;
  Engine::Ref<Engine::Transform> _TransSlow;
  Engine::Ref<Engine::Transform> _TransJumper;
  Engine::Ref<Engine::Transform> _TransSnowBlockRoot;
  Engine::Ref<Engine::Transform> _TransSnowBlock;
  Engine::Ref<Engine::Transform> _TransSnowMan;
  Engine::Ref<Engine::Transform> _TransSnowManAccessory;
  std::vector<Engine::Ref<Engine::MeshRenderer>> _MRColor;
  Engine::Ref<Engine::Collider> _CollSnowBlockBody;
  Engine::Ref<Actor::Lanesmith> _Lanesmith;
  FL_FIELDS(_DataGame, _Pos, _Pose, _IsBranch, _TransSlow, _TransJumper, _TransSnowBlockRoot, _TransSnowBlock,
            _TransSnowMan, _TransSnowManAccessory, _MRColor, _CollSnowBlockBody, _Lanesmith)

  Actor::Lanesmith::RoadData _Jumper;
  Actor::Lanesmith::RoadData _SnowMan;

  Actor::Lanesmith::RoadData* GetData() override { return &_Jumper; }
  void UpdatePath() override;

  bool active() const { return active_; }
  bool success() const { return success_; }

 protected:
  void Start() override;

 private:
  void OnZone(const Collision::HitParam& hit);
  void BurstSnowMan();
  void BurstBlock(Actor::Provider& hub);

  Engine::Ref<Engine::Animator> anim_;
  JumpLanding landing_;
  // Room for what a burst gathers, sized when the stage starts.
  std::vector<Engine::Rigidbody*> bodies_;
  std::vector<MoneyMover*> movers_;
  std::vector<IAction*> actions_;
  bool active_ = false;
  bool success_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
