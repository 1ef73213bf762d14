#pragma once
// A row of narrow gates of one pose, one heart each. Only the next segment's shadow figure shows;
// each segment passed in the pose pays its heart, and after one wrong pose the rest of the row
// pays nothing. The last segment, passed without a mistake, counts as a rewarded success.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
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
#include "game/level/gimmick/SilhouetteUtil.h"

namespace Frostline::App::Game::Gimmick {

class SilhouetteContinuous : public GimmickBase, public IRoadData, public Actor::IPathUpdater {
 public:
  // One segment of the row.
  struct SilhouetteData {
    Actor::Lanesmith::RoadData RoadData;
    Engine::Ref<Engine::GameObject> Root;
    bool IsActive = true;  // not yet cleared
    Engine::Ref<Engine::GameObject> Board;
    Engine::Ref<Engine::Animator> BoardAnim;
    Engine::Ref<Engine::GameObject> Shadow;
    Engine::Ref<Engine::Animator> ShadowAnim;
    Engine::Ref<Engine::Collider> Collider;
    Engine::Ref<Gimmick::Heart> Heart;
    SilhouetteUtil::BoyonData Boyon;
  };

  std::shared_ptr<const Frostline::Data::DataGame> _DataGame;  // "DataGame" when empty
  float _Pos = 0.0f;
  App::Pose _Pose = App::Pose::A;
  bool _IsBranch = false;
  float _Interval = 0.5f;
  int _Num = 10;
  Engine::Ref<Actor::Lanesmith> _Lanesmith;
  FL_FIELDS(_DataGame, _Pos, _Pose, _IsBranch, _Interval, _Num, _Lanesmith)

  // Built by the placement; fixed once the row has started.
  std::vector<SilhouetteData> _Silhouettes;

  Actor::Lanesmith::RoadData* GetData() override {
    return _Silhouettes.empty() ? nullptr : &_Silhouettes.front().RoadData;
  }
  void UpdatePath() override;

  bool wrongPose() const { return wrongPose_; }

 protected:
  void Start() override;

 private:
  void BuildSegment(SilhouetteData& s, size_t index, const Engine::Collider& tpl,
                    const std::shared_ptr<Engine::Prefab>& board, const std::shared_ptr<Engine::Prefab>& shadow,
                    const std::shared_ptr<Engine::Prefab>& heart);
  void OnSegment(const Collision::HitParam& hit);
  static void Fire(const Engine::Ref<Engine::Animator>& anim, int hash);

  bool wrongPose_ = false;
  bool started_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
