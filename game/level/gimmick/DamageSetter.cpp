/*
 * Stands the object at its place on the course and turns each entering hit into an action or a
 * status on the skater's provider. The children are switched on and off with visibility. The
 * damage type's names are registered at the end, so that content can refer to them by text.
 */
#include "game/level/gimmick/DamageSetter.h"

#include "engine/assets/EnumRegistry.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/Action.h"
#include "game/actor/Provider.h"
#include "game/actor/Status.h"
#include "game/level/gimmick/IVisibler.h"
#include "game/level/gimmick/ObstacleUtil.h"

namespace Frostline::App::Game::Gimmick {

void DamageSetter::UpdatePath() {
  Actor::Lanesmith* lane = ObstacleUtil::ResolveCourse(_Lanesmith, *transform());
  // Without a course the object keeps the position it already has.
  if (!lane) return;
  ObstacleUtil::Query(*lane, road_, _Pos, _IsBranch);
  ObstacleUtil::StandAgainst(transform(), road_);
}

void DamageSetter::Start() {
  UpdatePath();
  if (IVisibler* vis = GetComponent<IVisibler>()) {
    vis->OnVisibleObservable()
        .Subscribe([this](bool v) {
          // Only the children are switched; the object itself, with this component, stays active.
          Engine::Transform* t = transform();
          for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(v);
        })
        .AddTo(*this);
  }
  // There is no First() here, so the hazard acts again on every new entry, while hits of other
  // types are ignored.
  _HitStream.Where([](const Collision::HitParam& h) { return h.HitType == Collision::HitType::Enter; })
      .Subscribe([this](const Collision::HitParam& h) {
        Actor::Provider* hub = h.Provider.Get();
        if (!hub) return;
        // Fall and KnockBack set an action, whereas Ragdoll sets the Dead status. Max and unknown
        // values do nothing.
        switch (_DamageType) {
          case DamageType::Fall:
            hub->SetAction(Actor::Action::Damage2);
            break;
          case DamageType::KnockBack:
            hub->SetAction(Actor::Action::Damage);
            break;
          case DamageType::Ragdoll:
            hub->SetStatus(Actor::Status::Dead);
            break;
          default:
            break;
        }
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::DamageSetter)

namespace {
// The constant exists only so that its initializer makes the call during static initialization.
// Japanese and English names share values: "ノックバック" and "KnockBack" both give 1. Max has no name
// here.
[[maybe_unused]] const bool damageTypeNames =
    Engine::EnumRegistry::Register<Frostline::App::Game::Gimmick::DamageSetter::DamageType>(
        "Frostline::App::Game::Gimmick::DamageSetter::DamageType", {{"ころぶ", 0},
                                                                    {"ノックバック", 1},
                                                                    {"ラグドール", 2},
                                                                    {"Fall", 0},
                                                                    {"KnockBack", 1},
                                                                    {"Ragdoll", 2}});
}  // namespace
