#pragma once
// The goal at the end of an ordinary level: the first skater contact hands her the goal points
// (landing point, then one per step) and starts her stepped jump; the camera rig is taken over,
// follows her up the stairs and swings to the gold view when she clears every step.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/rx/Subject.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/HitParam.h"
#include "game/actor/collision/IHit.h"

namespace Frostline::App::Game::Gimmick {

class Goal : public Engine::Behaviour, public Collision::IHit {
 public:
  Engine::Ref<Engine::Transform> _CameraPosStart;
  Engine::Ref<Engine::Transform> _CameraPosEnd;
  Engine::Ref<Engine::Transform> _CameraPosGold;
  std::vector<Engine::Ref<Engine::Transform>> _PosList;  // landing point, then one per step
  Engine::Ref<Engine::Transform> _EftPerfect;
  FL_FIELDS(_CameraPosStart, _CameraPosEnd, _CameraPosGold, _PosList, _EftPerfect)

  void OnHit(const Collision::HitParam& param) override { _HitStream.OnNext(param); }
  Engine::Observable<Collision::HitParam> OnHitObservable() const { return _HitStream; }

  // The goal points in world space, fixed when the goal first runs.
  const std::vector<Engine::Vector3>& points() const { return points_; }
  Engine::Transform* rig() const { return rig_.Get(); }
  bool following() const { return following_; }
  bool triggered() const { return triggered_; }

  // Where the follow camera stands for a skater at `p`: the projection of p on the first-to-last
  // goal point segment, clamped, blends the start pose into the end pose.
  static float Progress(const std::vector<Engine::Vector3>& points, const Engine::Vector3& p);

 protected:
  void Start() override;
  void LateUpdate() override;  // after the tweens have moved her this frame

 private:
  void Trigger(Actor::Provider& skater);
  void Follow();
  void GoldView();

  Engine::Subject<Collision::HitParam> _HitStream;
  std::vector<Engine::Vector3> points_;
  Engine::Ref<Actor::Provider> skater_;
  Engine::Ref<Engine::Transform> rig_;
  Engine::Vector3 lastSkaterPos_{0.0f};
  bool triggered_ = false;
  bool following_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
