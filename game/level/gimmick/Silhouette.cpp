/*
 * Runs a pose gate from placement to reward. Start puts the gate on the course, builds its hearts,
 * figures and optional combo trail, then subscribes two handlers to the hit stream. `alive_` and
 * `comboStage_` decide which handler takes a contact: stage 0 goes to OnFirstGate, stage 1 to
 * OnComboGate, and stage 2 means the combo was won. One collider serves both gates, moved to the
 * second a frame after the first is passed. Visibility is tracked separately, from the skater's
 * spin and the gate's own visibility events.
 */
#include "game/level/gimmick/Silhouette.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/rx/Rx.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/res/Holder.h"
#include "game/core/res/Loader.h"
#include "game/foundation/Def.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/IAction.h"
#include "game/level/gimmick/IVisibler.h"
#include "game/level/gimmick/ObstacleUtil.h"
#include "game/level/gimmick/Visibler.h"

namespace Frostline::App::Game::Gimmick {

namespace {

using Collision::HitParam;

// Searches from the parent down, so a course beside the gate is found, and stores the result in
// `lane` for later calls. Returns null when there is no parent or no course below it.
Actor::Lanesmith* ResolveCourse(Engine::Ref<Actor::Lanesmith>& lane, Engine::Transform& self) {
  if (!lane) {
    if (Engine::Transform* parent = self.parent())
      lane.Reset(parent->gameObject()->GetComponentInChildren<Actor::Lanesmith>(true));
  }
  return lane.Get();
}

// The order matters: distance and branch flag go in first, the branches are set up before the road
// data reads them, and the final call works out the point. Callers then read Pos and Dir.
void Query(Actor::Lanesmith& lane, Actor::Lanesmith::RoadData& road, float dist, bool branch) {
  road.SetDist(dist);
  road.IsBranch = branch;
  for (auto& b : lane.Branches()) b.Setup(lane);
  road.Setup(lane.Branches());
  lane.GetPointDirection(road);
}

int PoseSet() {
  Manager::GameController* game = Instance::game();
  return game ? game->PoseSet : 0;
}

bool IsContact(const HitParam& hit) { return hit.HitType == Collision::HitType::Enter; }

}  // namespace

void Silhouette::UpdatePath() {
  Actor::Lanesmith* lane = ResolveCourse(_Lanesmith, *transform());
  if (!lane) return;
  Query(*lane, _RoadData, _Pos, _IsBranch);
  transform()->SetPosition(_RoadData.Pos);
  transform()->SetRotation(ObstacleUtil::Facing(_RoadData.Dir));
  // A negative `_Pose2` means a single gate. The second point needs the jump distance from the
  // game data, so without that data `_RoadData2` is left as it was.
  _IsCombo = static_cast<int>(_Pose2) >= 0;
  if (_IsCombo && Data()) Query(*lane, _RoadData2, _Pos + Data()->Player.JumpComboDistance, _IsBranch);
}

// Makes up to `heartNum_` inactive copies. `hearts_` can end up shorter, or empty when the set has
// no template for the pose, so later loops go by its size and not by `heartNum_`.
void Silhouette::CreateHearts(const std::vector<std::shared_ptr<Engine::Prefab>>& set, App::Pose pose) {
  hearts_.clear();
  std::shared_ptr<Engine::Prefab> tpl = SilhouetteUtil::Pick(set, pose);
  if (!tpl) return;
  for (int i = 0; i < heartNum_; ++i) {
    Engine::GameObject* go = Engine::Instantiate(*tpl, transform(), false);
    if (!go) continue;
    go->SetActive(false);
    if (Heart* h = go->GetComponentInChildren<Heart>(true)) {
      h->SetMaterial();  // now, with the stage, rather than when it is won
      hearts_.emplace_back(h);
    }
  }
}

void Silhouette::CreateComboTrail(Actor::Lanesmith& lane) {
  const auto& p = Data()->Player;
  // `a` is the course distance of the combo gate, and the trail starts one interval beyond it.
  const float a = _Pos + p.JumpComboDistance;
  std::shared_ptr<Engine::Prefab> coinTpl =
      p.JumpComboMoneyAmount > 0 ? Res::Loader::Load(Define::Path::Money, gameObject()) : nullptr;
  Actor::Lanesmith::RoadData cursor;
  Query(lane, cursor, a + p.JumpComboHeartInterval, _IsBranch);
  // Hearts come first and coins after them: with 3 hearts and 2 coins, steps 0 to 2 carry hearts
  // and steps 3 and 4 carry coins.
  const int total = static_cast<int>(hearts_.size()) + p.JumpComboMoneyAmount;
  for (int i = 0; i < total; ++i) {
    lane.GetPointDirection(cursor);
    Engine::GameObject* go =
        Engine::Instantiate(*_TemplateJumpComboHeart, cursor.Pos, ObstacleUtil::Facing(cursor.Dir), transform());
    JumpComboHeart* trigger = go ? go->GetComponent<JumpComboHeart>() : nullptr;
    if (trigger) {
      // The curve is read by the share of the fall covered: 5 past the gate with a
      // JumpComboDistance2 of 20 reads it at 0.25. The item then hangs 1 above that height.
      const float h = p.JumpComboYAfter.Evaluate(Engine::Mathf::InverseLerp(a, a + p.JumpComboDistance2, cursor.Dist()));
      const Engine::Vector3 at(0.0f, h + 1.0f, 0.0f);
      IAction* action = nullptr;
      if (i < static_cast<int>(hearts_.size())) {
        if (Heart* heart = hearts_[static_cast<size_t>(i)].Get()) {
          // The Heart may sit deep inside its prefab copy, so the climb stops at the gate's direct
          // child and the whole copy moves to the trail.
          Engine::Transform* t = heart->transform();
          while (t->parent() && t->parent() != transform()) t = t->parent();  // the copy's root
          t->SetParent(go->transform(), false);
          t->SetLocalPosition(at);
          t->SetLocalRotation(Engine::Quat::identity);
          t->gameObject()->SetActive(true);
          heart->SetMaterial();  // now, with the stage, rather than when it is picked up
          action = heart;
        }
      } else if (coinTpl) {
        if (Engine::GameObject* coin = Engine::Instantiate(*coinTpl, go->transform(), false)) {
          // The coin's own visibility handling and collider are switched off, because here it is
          // the trail trigger that holds the coin's action.
          if (auto* v = coin->GetComponent<Visibler>()) v->SetEnabled(false);
          if (auto* c = coin->GetComponentInChildren<Engine::Collider>(true)) c->SetEnabled(false);
          coin->transform()->SetLocalPosition(at);
          coin->transform()->SetLocalRotation(Engine::Quat::identity);
          action = coin->GetComponentInChildren<IAction>(true);
        }
      }
      // `action` stays null when the heart is gone or no coin could be made. The trigger is still
      // set up and kept.
      trigger->Setup(action);
      combos_.emplace_back(trigger);
    }
    // The cursor moves on even when a step produced no trigger, so the spacing of the later ones
    // holds.
    cursor.SetDist(cursor.Dist() + p.JumpComboHeartInterval);
  }
}

void Silhouette::Start() {
  // The data must be loaded before UpdatePath, which needs its jump distance to place the second
  // gate.
  if (!_DataGame) _DataGame = Res::Loader::Load<Frostline::Data::DataGame>("DataGame", gameObject());
  UpdatePath();
  Actor::Lanesmith* lane = _Lanesmith.Get();
  if (!lane) _IsCombo = false;  // a combo gate cannot be placed without a course
  // From here on a true `_IsCombo` guarantees both a course and game data, which the combo code
  // below dereferences without checking.
  if (_IsCombo && !Data()) _IsCombo = false;

  // Hearts: a single gate pays its own from the skater's body; a combo pair hangs more on its trail.
  const App::Pose heartPose = _IsCombo ? _Pose2 : _Pose;
  // A combo pair multiplies its hearts: `_HeartNum` 3 at a rate of 2 gives 6.
  heartNum_ = _IsCombo ? _HeartNum * Data()->Player.JumpComboHeartRate : _HeartNum;
  CreateHearts(Res::TemplateArrayHolder::Get(Define::Path::HeartSet, gameObject()), heartPose);
  if (Manager::GameController* game = Instance::game()) game->HeartMax += heartNum_;
  if (_IsCombo && _TemplateJumpComboHeart) CreateComboTrail(*lane);

  const int set = PoseSet();
  const auto shadows = Res::TemplateArrayHolder::Get(Define::Path::Shadow(set), gameObject());
  const auto boards = Res::TemplateArrayHolder::Get(Define::Path::Board(set), gameObject());
  if (auto tpl = SilhouetteUtil::Pick(shadows, _Pose)) shadow_ = Engine::Instantiate(*tpl, transform(), false);
  if (auto tpl = SilhouetteUtil::Pick(boards, _Pose)) board_ = Engine::Instantiate(*tpl, transform(), false);
  shadowAttack_ = SilhouetteUtil::Trigger(shadow_.Get(), "Attack");
  boardAttack_ = SilhouetteUtil::Trigger(board_.Get(), "Attack");
  if (Data()) boyon_ = SilhouetteUtil::BoyonData(Data()->BoardShake, board_.Get());

  alive_ = true;
  collider_ = GetComponentInChildren<Engine::Collider>();
  wrongPose_ = false;
  comboStage_ = 0;

  // One contact runs through both filters. OnFirstGate leaves `comboStage_` at 0 and defers the
  // change by a frame, so the hit that clears the first gate cannot also count for the second.
  _HitStream.Where([this](const HitParam& h) { return alive_ && comboStage_ == 0 && IsContact(h); })
      .Subscribe([this](const HitParam& h) { OnFirstGate(h); })
      .AddTo(*this);
  _HitStream.Where([this](const HitParam& h) { return alive_ && comboStage_ == 1 && IsContact(h); })
      .Subscribe([this](const HitParam& h) { OnComboGate(h); })
      .AddTo(*this);

  if (_IsCombo) {
    // The first gate's figures take the gate's own placement, but the combo figures stand
    // elsewhere on the course and so get an explicit position and facing from `_RoadData2`.
    const Engine::Quaternion facing = ObstacleUtil::Facing(_RoadData2.Dir);
    if (auto tpl = SilhouetteUtil::Pick(shadows, _Pose2))
      comboShadow_ = Engine::Instantiate(*tpl, _RoadData2.Pos + Engine::Vec3::up * _ComboHeight, facing, transform());
    const auto comboBoards = Res::TemplateArrayHolder::Get(Define::Path::ComboBoard(set), gameObject());
    if (auto tpl = SilhouetteUtil::Pick(comboBoards, _Pose2))
      comboBoard_ = Engine::Instantiate(*tpl, _RoadData2.Pos, facing, transform());
    if (Engine::GameObject* b = comboBoard_.Get()) SilhouetteUtil::ToReflection(*b);
    comboShadowAttack_ = SilhouetteUtil::Trigger(comboShadow_.Get(), "Attack");
    comboBoardAttack_ = SilhouetteUtil::Trigger(comboBoard_.Get(), "Attack");
    comboBoardDown_ = SilhouetteUtil::Trigger(comboBoard_.Get(), "IsDown");
  }
  if (Engine::GameObject* b = board_.Get()) SilhouetteUtil::ToReflection(*b);

  // Comes after the figures are made, since its callbacks switch them on and off.
  WatchVisibility();
}

// Covers the first gate's figures; the combo figures are not touched by visibility changes.
void Silhouette::Show(bool shown) {
  SilhouetteUtil::SetActive(shadow_, shown);
  SilhouetteUtil::SetActive(board_, shown);
}

void Silhouette::WatchVisibility() {
  spinFree_ = true;
  inView_ = true;
  // While the skater spins the gates still to be passed are hidden: she sweeps through them.
  if (Engine::GameObject* player = Def::Player()) {
    if (auto* prov = player->GetComponent<Actor::Provider>()) {
      // Held as a Ref and looked up at each check, so a player that has gone reads as not
      // spinning.
      Engine::Ref<Actor::Provider> hub(prov);
      Engine::Rx::EveryValueChanged(*this,
                                    [hub] {
                                      const Actor::Provider* p = hub.Get();
                                      const Actor::DataActor* d = p ? p->GetData<Actor::DataActor>() : nullptr;
                                      return d && d->IsSpin;
                                    })
          .Subscribe([this](bool spin) {
            spinFree_ = !spin;
            // A gate that is already done stays visible through a spin; one still to be passed is
            // hidden until the spin ends.
            Show(inView_ && (!spin || !alive_));
          })
          .AddTo(*this);
    }
  }
  if (auto* visibler = GetComponent<IVisibler>()) {
    visibler->OnVisibleObservable()
        .Subscribe([this](bool visible) {
          inView_ = visible;
          // Reads the stored spin flag, so a gate that comes into view in the middle of a spin
          // stays hidden.
          Show(inView_ && spinFree_);
        })
        .AddTo(*this);
  }
}

void Silhouette::OnFirstGate(const HitParam& hit) {
  Actor::Provider* hub = hit.Provider.Get();
  Actor::DataActor* data = hub ? hub->GetData<Actor::DataActor>() : nullptr;
  if (!data) return;
  Engine::Collider* collider = collider_.Get();

  if (data->IsSpin) {  // swept through: the hearts count at once
    alive_ = false;
    if (collider) collider->SetEnabled(false);
    // Adds the full `heartNum_` to the count directly; the heart objects in `hearts_` are not
    // released.
    if (Manager::GameController* game = Instance::game()) game->AddHeart(heartNum_, 0.0f);
    return;
  }

  if (data->Pose != static_cast<int>(_Pose)) {
    // Checked before `wrongPose_` is set, so the combo board goes down and its figure disappears
    // on the first mistake and not again on later ones.
    if (_IsCombo && !wrongPose_) {
      comboBoardDown_.Set();
      SilhouetteUtil::SetActive(comboShadow_, false);
    }
    wrongPose_ = true;
    hub->SetAction(Actor::Action::Damage);
    SilhouetteUtil::Boyon(boyon_);
    return;  // still alive: passing again in the right pose clears it, for no reward
  }

  alive_ = false;
  if (collider) collider->SetEnabled(false);
  hub->SetEvent(Actor::Event::PoseSuccess);
  shadowAttack_.Set();
  boardAttack_.Set();
  // `wrongPose_` is not cleared by a later right pass, so after one mistake the gate plays its
  // success animation but gives neither hearts nor the combo jump.
  if (wrongPose_) return;

  if (_IsCombo) {
    // Both distances are stored before the Combo action is set, so they are in place when it
    // begins.
    data->JumpComboDistA = _RoadData.Dist();
    data->JumpComboDistB = _RoadData2.Dist();
    hub->SetAction(Actor::Action::Combo);
    // The same collider serves the combo gate, from the next frame on.
    Engine::RxScheduler::Get().ScheduleFrames(1, *this, [this] {
      // Until this runs `alive_` is false and both hit filters are shut. It is raised again last,
      // once the stage is set and the collider stands at the second gate.
      comboStage_ = 1;
      if (Engine::Collider* c = collider_.Get()) {
        c->transform()->SetPosition(_RoadData2.Pos);
        c->transform()->SetRotation(ObstacleUtil::Facing(_RoadData2.Dir));
        c->SetEnabled(true);
      }
      alive_ = true;
    });
    return;
  }

  hub->SetEvent(Actor::Event::PoseSuccessRewarded);
  Engine::Ref<Actor::Provider> ref(hub);
  ReleaseHeart(0, ref);
  // Plain work bound to the gate, one after another: timer streams allocated on every pass.
  Engine::RxScheduler& sched = Engine::RxScheduler::Get();
  const double now = Engine::Time::timeAsDouble();
  // Heart 0 has just been released; the others follow 0.1 s apart, so three hearts appear at 0,
  // 0.1 and 0.2 s.
  for (size_t i = 1; i < hearts_.size(); ++i) {
    sched.ScheduleAt(now + 0.1 * static_cast<double>(i), *this, [this, i, ref] { ReleaseHeart(i, ref); });
  }
}

// May run after a delay, so the index, the heart and the provider are all looked up afresh. The
// heart is moved to the body before it is activated, so it does not show at its old place.
void Silhouette::ReleaseHeart(size_t i, Engine::Ref<Actor::Provider> hub) {
  if (i >= hearts_.size()) return;
  Heart* heart = hearts_[i].Get();
  if (!heart) return;
  const Actor::Provider* p = hub.Get();
  Engine::Transform* t = heart->transform();
  while (t->parent() && t->parent() != transform()) t = t->parent();  // the copy's root
  t->SetPosition(SilhouetteUtil::BodyPoint(p ? p->GetData<Actor::DataActor>() : nullptr, p));
  t->gameObject()->SetActive(true);
  heart->Action();
}

void Silhouette::OnComboGate(const HitParam& hit) {
  Actor::Provider* hub = hit.Provider.Get();
  Actor::DataActor* data = hub ? hub->GetData<Actor::DataActor>() : nullptr;
  if (!data) return;
  // Cleared before the pose is checked: unlike the first gate, this one allows a single try.
  alive_ = false;
  if (Engine::Collider* c = collider_.Get()) c->SetEnabled(false);
  if (data->Pose != static_cast<int>(_Pose2)) {
    hub->SetAction(Actor::Action::Damage2);
    comboBoardDown_.Set();
    SilhouetteUtil::SetActive(comboShadow_, false);
    return;  // the trail stays out of reach
  }
  hub->SetEvent(Actor::Event::PoseSuccess);
  comboBoardAttack_.Set();
  comboShadowAttack_.Set();
  // The count is raised before the rewarded event goes out, so a listener already sees the new
  // total.
  data->PoseSuccessCount += 1;
  hub->SetEvent(Actor::Event::PoseSuccessRewarded);
  for (const auto& c : combos_)
    if (JumpComboHeart* j = c.Get()) j->Activate();
  // Reached on success alone. A failed combo stays at stage 1 with `alive_` false.
  comboStage_ = 2;
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Silhouette)
