/*
 * Runs a pose-jump obstacle from its placement on the course to its bursting. Start loads the game
 * data, places the parts through UpdatePath, prepares buffers and subscribes OnZone to the hit
 * stream. OnZone then acts on the zone entered: contact triggers the appearing animation, slow
 * changes the time scale, the jumper zone compares poses and stores the result in success_, and
 * the block zone reads it to choose BurstSnowMan or BurstBlock. The jumper zone therefore has to
 * be handled before the block, and active_ closes the obstacle at the block.
 */
#include "game/level/gimmick/SnowMan.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/actor/Action.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attr.h"
#include "game/core/GameController.h"
#include "game/core/TimeController.h"
#include "game/core/res/Loader.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/level/gimmick/IAction.h"
#include "game/level/gimmick/MoneyMover.h"
#include "game/level/gimmick/ObstacleUtil.h"

namespace Frostline::App::Game::Gimmick {

namespace {

using Collision::Attr;
using Collision::AttrUtil;

void SetLayerDeep(Engine::Transform& t, int layer) {
  t.gameObject()->SetLayer(layer);
  for (int i = 0; i < t.childCount(); ++i) SetLayerDeep(*t.GetChild(i), layer);
}

}  // namespace

void SnowMan::UpdatePath() {
  Actor::Lanesmith* lane = ObstacleUtil::ResolveCourse(_Lanesmith, *transform());
  if (!lane || !_DataGame) return;
  const auto& p = _DataGame->Player;
  Actor::Lanesmith::RoadData at;
  ObstacleUtil::Query(*lane, at, _Pos, _IsBranch);
  transform()->SetPositionAndRotation(at.Pos, ObstacleUtil::Facing(at.Dir));
  // The results stay in the members _Jumper and _SnowMan: GetData hands out _Jumper, and the
  // launch in OnZone uses it. A part's course distance is _Pos plus its own offset, so with _Pos
  // at 100 and a jumper distance of 20 the ramp stands at 120.
  ObstacleUtil::Query(*lane, _Jumper, _Pos + p.SnowManDistanceJumper, _IsBranch);
  ObstacleUtil::StandAgainst(_TransJumper.Get(), _Jumper);
  Actor::Lanesmith::RoadData slow;
  ObstacleUtil::Query(*lane, slow, _Pos + p.SnowManDistanceSlow, _IsBranch);
  if (Engine::Transform* t = _TransSlow.Get()) t->SetPosition(slow.Pos);
  ObstacleUtil::Query(*lane, _SnowMan, _Pos + p.SnowManDistanceSnowBlock, _IsBranch);
  ObstacleUtil::StandAgainst(_TransSnowBlockRoot.Get(), _SnowMan);
}

void SnowMan::Start() {
  // Loaded before UpdatePath, which returns without placing anything when the data is missing.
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
    ObstacleUtil::ShowChildrenWhileVisible(*this, _DataGame->Player.SnowManDistanceJumper +
                                         _DataGame->Player.SnowManDistanceSnowBlock, active_);
  // The block and the snowman stand on the ground the debris lands on.
  const int ground = Layer::Number(Layer::Ground);
  if (Engine::Transform* t = _TransSnowBlock.Get()) SetLayerDeep(*t, ground);
  if (Engine::Transform* t = _TransSnowMan.Get()) SetLayerDeep(*t, ground);
  // The two groups share bodies_ and burst separately, so the larger one sets the room needed:
  // with 8 and 12 bodies, 12 are reserved. Clearing a vector keeps its capacity.
  size_t bodies = 0;
  for (Engine::Transform* t : {_TransSnowBlock.Get(), _TransSnowMan.Get()}) {
    if (!t) continue;
    t->gameObject()->CollectInChildren<Engine::Rigidbody>(bodies_, true);
    bodies = std::max(bodies, bodies_.size());
    bodies_.clear();
  }
  bodies_.reserve(bodies);
  if (Engine::Transform* man = _TransSnowMan.Get()) {
    // Gathered and dropped at once: the lists grow to their working size here, and clear keeps
    // that capacity for the burst.
    man->gameObject()->CollectInChildren<MoneyMover>(movers_, true);
    man->gameObject()->CollectInChildren<IAction>(actions_, true);
    movers_.clear();
    actions_.clear();
  }
  _HitStream
      .Where(
          [this](const Collision::HitParam& h) { return active_ && h.HitType == Collision::HitType::Enter; })
      .Subscribe([this](const Collision::HitParam& h) { OnZone(h); })
      .AddTo(*this);
}

void SnowMan::OnZone(const Collision::HitParam& hit) {
  Actor::Provider* hub = hit.Provider.Get();
  Actor::DataActor* data = hub ? hub->GetData<Actor::DataActor>() : nullptr;
  if (!data || !_DataGame) return;
  const auto& p = _DataGame->Player;
  const int zone = ObstacleUtil::ZoneAttr(hit);
  Engine::Collider* collider = hit.Collider.Get();
  Manager::TimeController* time = Instance::time();
  auto is = [zone](Attr a) { return AttrUtil::Check(zone, AttrUtil::Get({a})); };

  if (is(Attr::SnowmanContact)) {
    // A zone's collider is switched off on entry, so the same zone doesn't report her again.
    if (collider) collider->SetEnabled(false);
    if (Engine::Animator* a = anim_.Get()) a->SetTrigger("IsAppear");
  } else if (is(Attr::SnowmanSlow)) {
    if (collider) collider->SetEnabled(false);
    if (time) time->Change(p.SnowManTimeScaleSelect, Manager::TimePriority::Default);
  } else if (is(Attr::SnowmanJumper)) {
    if (collider) collider->SetEnabled(false);
    // Kept for the block zone. A wrong pose at the ramp restores time at the same priority that
    // slowed it and skips the jump, but the obstacle stays active until the block is reached.
    success_ = data->Pose == static_cast<int>(_Pose);
    if (!success_) {
      if (time) time->Restore(Manager::TimePriority::Default);
      if (Engine::Animator* a = anim_.Get()) a->SetTrigger("IsFailed");
      if (Engine::Collider* body = _CollSnowBlockBody.Get()) body->SetEnabled(false);
      return;
    }
    ObstacleUtil::LaunchJump(*hub, *data, _Jumper, p.SlopeJump, p.SnowManJumpSpeed, p.SnowManTimeScaleJump, *this,
                             landing_);
    if (Engine::Collider* body = _CollSnowBlockBody.Get()) body->SetEnabled(true);
  } else if (is(Attr::SnowmanBlock)) {
    // Cleared before bursting, so the stream's filter drops hits that arrive during or after it.
    active_ = false;
    if (collider) collider->SetEnabled(false);
    if (success_) {
      BurstSnowMan();
    } else {
      BurstBlock(*hub);
    }
  }
}

void SnowMan::BurstSnowMan() {
  Engine::Transform* man = _TransSnowMan.Get();
  if (!man) return;
  ObstacleUtil::Burst(*man, 6.0f, man->position() + Engine::Vec3::up * 0.5f, 4.0f, bodies_);
  if (Engine::Transform* acc = _TransSnowManAccessory.Get()) acc->gameObject()->SetActive(false);
  // _DataGame is used unchecked because OnZone, which calls this method, has already returned when
  // it is null.
  if (Manager::GameController* game = Instance::game()) game->AddMoney(_DataGame->Player.SnowManMoney);
  // The coins were paid at once; their models only fly to the counter.
  movers_.clear();
  man->gameObject()->CollectInChildren<MoneyMover>(movers_, true);
  for (MoneyMover* m : movers_) m->IsCustomGet = true;
  movers_.clear();
  // A copy of the list: an action may change the hierarchy it was gathered from.
  actions_.clear();
  man->gameObject()->CollectInChildren<IAction>(actions_, true);
  for (size_t i = 0; i < actions_.size(); ++i) actions_[i]->Action();
  actions_.clear();
}

void SnowMan::BurstBlock(Actor::Provider& hub) {
  if (Engine::Transform* block = _TransSnowBlock.Get()) {
    ObstacleUtil::Burst(*block, 12.0f, block->position() + block->forward() * 0.5f, 4.0f, bodies_);
  }
  // Outside the block check: she is damaged and the break animation is triggered even when no
  // block transform is set.
  hub.SetAction(Actor::Action::Damage2);
  if (Engine::Animator* a = anim_.Get()) a->SetTrigger("IsBreak");
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::SnowMan)
