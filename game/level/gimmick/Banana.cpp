/*
 * Places a ramp and a banana along the course, then answers three kinds of trigger zone. The slow
 * zone changes the time scale, the jumper zone compares the skater's pose with _Pose, and the
 * block zone ends the obstacle. success_ carries the jumper zone's result to the block zone, so
 * the zones have to be met in that order.
 */
#include "game/level/gimmick/Banana.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/actor/Action.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attr.h"
#include "game/core/TimeController.h"
#include "game/core/res/Loader.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/ObstacleUtil.h"

namespace Frostline::App::Game::Gimmick {

namespace {

using Collision::Attr;
using Collision::AttrUtil;

}  // namespace

void Banana::UpdatePath() {
  Actor::Lanesmith* lane = ObstacleUtil::ResolveCourse(_Lanesmith, *transform());
  if (!lane || !_DataGame) return;
  const auto& p = _DataGame->Player;
  Actor::Lanesmith::RoadData at;
  ObstacleUtil::Query(*lane, at, _Pos, _IsBranch);
  transform()->SetPositionAndRotation(at.Pos, ObstacleUtil::Facing(at.Dir));
  // Both distances count from _Pos, not from each other: with _Pos 50 and distances 5 and 8, the
  // ramp stands at 55 and the banana at 58.
  ObstacleUtil::Query(*lane, _Jumper, _Pos + p.BananaDistanceJumper, _IsBranch);
  ObstacleUtil::Query(*lane, _Banana, _Pos + p.BananaDistanceBanana, _IsBranch);
  ObstacleUtil::StandAgainst(_TransJumper.Get(), _Jumper);
  ObstacleUtil::StandAgainst(_TransBanana.Get(), _Banana);
}

void Banana::Start() {
  // Loaded before UpdatePath, which returns without placing anything while the data is missing.
  if (!_DataGame) _DataGame = Res::Loader::Load<Frostline::Data::DataGame>("DataGame", gameObject());
  UpdatePath();
  anim_ = GetComponentInChildren<Engine::Animator>(true);
  if (Engine::GameObject* player = Def::Player()) {
    if (auto* hub = player->GetComponent<Actor::Provider>()) landing_.Watch(*hub, *this);
  }
  active_ = true;
  success_ = false;
  ObstacleUtil::ColorPose(_MRColor, _Pose, gameObject());
  if (_DataGame)
    ObstacleUtil::ShowChildrenWhileVisible(*this, _DataGame->Player.BananaDistanceJumper +
                                         _DataGame->Player.BananaDistanceBanana, active_);
  // active_ is read at each hit, so once the block zone clears it, later hits are dropped.
  _HitStream
      .Where(
          [this](const Collision::HitParam& h) { return active_ && h.HitType == Collision::HitType::Enter; })
      .Subscribe([this](const Collision::HitParam& h) { OnZone(h); })
      .AddTo(*this);
}

void Banana::OnZone(const Collision::HitParam& hit) {
  Actor::Provider* hub = hit.Provider.Get();
  Actor::DataActor* data = hub ? hub->GetData<Actor::DataActor>() : nullptr;
  if (!data || !_DataGame) return;
  const auto& p = _DataGame->Player;
  const int zone = ObstacleUtil::ZoneAttr(hit);
  Engine::Collider* collider = hit.Collider.Get();
  Manager::TimeController* time = Instance::time();

  if (AttrUtil::Check(zone, AttrUtil::Get({Attr::SnowmanSlow}))) {
    // Each handled zone switches its own collider off so that it acts once per run.
    if (collider) collider->SetEnabled(false);
    if (time) time->Change(p.BananaTimeScaleSelect, Manager::TimePriority::Default);
  } else if (AttrUtil::Check(zone, AttrUtil::Get({Attr::SnowmanJumper}))) {
    if (collider) collider->SetEnabled(false);
    success_ = data->Pose == static_cast<int>(_Pose);
    if (!success_) {
      // No jump follows a wrong pose, so the slow motion is ended here. success_ stays false,
      // which makes the block zone deal the damage.
      if (time) time->Restore(Manager::TimePriority::Default);
      if (Engine::Animator* a = anim_.Get()) a->SetTrigger("IsFailed");
      return;
    }
    ObstacleUtil::LaunchJump(*hub, *data, _Jumper, p.BananaJump, p.BananaJumpSpeed, p.BananaTimeScaleJump, *this,
                             landing_);
  } else if (AttrUtil::Check(zone, AttrUtil::Get({Attr::SnowmanBlock}))) {
    active_ = false;
    if (collider) collider->SetEnabled(false);
    if (!success_) hub->SetAction(Actor::Action::Damage2);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Banana)
