/*
 * Switches an item's object on when both _IsActive and _IsVisible hold, and off otherwise. An
 * IVisibler on the object drives _IsVisible; without one it keeps its initial true. A derived
 * class that changes _IsActive must have SetVisible called for it to show.
 */
#include "game/level/gimmick/HeartBase.h"

#include "engine/core/GameObject.h"
#include "game/level/gimmick/IVisibler.h"

namespace Frostline::App::Game::Gimmick {

void HeartBase::OnStart() {
  if (auto* visibler = GetComponent<IVisibler>()) {
    visibler->OnVisibleObservable()
        .Subscribe([this](bool visible) {
          _IsVisible = visible;
          SetVisible();
        })
        .AddTo(*this);
  }
}

void HeartBase::SetVisible() { gameObject()->SetActive(_IsActive && _IsVisible); }

Actor::DataActor* HeartBase::SkaterData(const Collision::HitParam& hit) {
  Actor::Provider* prov = hit.Provider.Get();
  return prov ? prov->GetData<Actor::DataActor>() : nullptr;
}

}  // namespace Frostline::App::Game::Gimmick
