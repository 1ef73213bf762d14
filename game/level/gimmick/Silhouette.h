#pragma once
// A pose gate: a board with the cut-out of one pose standing across the course. Passed in its
// pose it pays hearts from the skater's body; in another pose she is knocked back and the board
// wobbles. With `_Pose2` set it is a combo pair: the first gate launches her into a jump towards a
// raised second gate, whose pose releases a trail of hearts and coins along the jump's fall.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/actor/IPathUpdater.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Parameter.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Enums.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/Heart.h"
#include "game/level/gimmick/IRoadData.h"
#include "game/level/gimmick/JumpComboHeart.h"
#include "game/level/gimmick/SilhouetteUtil.h"

namespace Frostline::App::Game::Gimmick {

class Silhouette : public GimmickBase, public IRoadData, public Actor::IPathUpdater {
 public:
  std::shared_ptr<const Frostline::Data::DataGame> _DataGame;  // "DataGame" when empty
  std::shared_ptr<Engine::Prefab> _TemplateJumpComboHeart;
  float _Pos = 0.0f;
  App::Pose _Pose = App::Pose::A;
  App::Pose _Pose2 = App::Pose::None;  // set: a combo pair whose second gate wants this pose
  bool _IsBranch = false;
  int _HeartNum = 3;
  Engine::Ref<Actor::Lanesmith> _Lanesmith;
  FL_FIELDS(_DataGame, _TemplateJumpComboHeart, _Pos, _Pose, _Pose2, _IsBranch, _HeartNum, _Lanesmith)

  // The combo gate's shadow figure stands this high above its course point (her jump's height).
  static constexpr float _ComboHeight = 2.42f;

  Actor::Lanesmith::RoadData _RoadData;
  Actor::Lanesmith::RoadData _RoadData2;
  bool _IsCombo = false;

  Actor::Lanesmith::RoadData* GetData() override { return &_RoadData; }
  // Places the gate (and its combo gate) on the course; without a course it stays where it is.
  void UpdatePath() override;

  // --- State, for the level's presenters and tests -------------------------------------------
  bool alive() const { return alive_; }
  bool wrongPose() const { return wrongPose_; }
  int comboStage() const { return comboStage_; }
  int heartNum() const { return heartNum_; }
  const std::vector<Engine::Ref<Heart>>& hearts() const { return hearts_; }
  const std::vector<Engine::Ref<JumpComboHeart>>& comboHearts() const { return combos_; }
  Engine::Collider* gateCollider() const { return collider_.Get(); }
  Engine::GameObject* shadow() const { return shadow_.Get(); }
  Engine::GameObject* board() const { return board_.Get(); }
  Engine::GameObject* comboShadow() const { return comboShadow_.Get(); }
  Engine::GameObject* comboBoard() const { return comboBoard_.Get(); }
  SilhouetteUtil::BoyonData& boyon() { return boyon_; }

 protected:
  void Start() override;

 private:
  const Frostline::Data::DataGame* Data() const { return _DataGame.get(); }
  void CreateHearts(const std::vector<std::shared_ptr<Engine::Prefab>>& set, App::Pose pose);
  void CreateComboTrail(Actor::Lanesmith& lane);
  void WatchVisibility();
  void Show(bool shown);
  void OnFirstGate(const Collision::HitParam& hit);
  void OnComboGate(const Collision::HitParam& hit);
  void ReleaseHeart(size_t i, Engine::Ref<Actor::Provider> hub);

  std::vector<Engine::Ref<Heart>> hearts_;
  int heartNum_ = 0;
  std::vector<Engine::Ref<JumpComboHeart>> combos_;
  Engine::Ref<Engine::GameObject> shadow_, board_, comboShadow_, comboBoard_;
  Parameter<trigger> shadowAttack_, boardAttack_, comboShadowAttack_, comboBoardAttack_, comboBoardDown_;
  SilhouetteUtil::BoyonData boyon_;
  bool alive_ = false;
  Engine::Ref<Engine::Collider> collider_;
  bool wrongPose_ = false;
  int comboStage_ = 0;
  bool spinFree_ = true;
  bool inView_ = true;
};

}  // namespace Frostline::App::Game::Gimmick
