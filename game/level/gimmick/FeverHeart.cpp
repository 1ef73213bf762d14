/*
 * Offers one heart out of a set, the one at the index of _Pose, and ties its visibility to the
 * skater's spin. OnStart picks the child heart and connects two streams: the first hit goes to
 * OnContact, and changes of IsSpin set _IsActive and call SetVisible. Both subscriptions are bound
 * to this object.
 */
#include "game/level/gimmick/FeverHeart.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Rx.h"
#include "game/core/GameController.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/Heart.h"

namespace Frostline::App::Game::Gimmick {

void FeverHeart::OnStart() {
  // Counts one heart however many children there are, since a single pose is shown.
  if (Manager::GameController* game = Instance::game()) game->HeartMax += 1;
  for (size_t i = 0; i < _Hearts.size(); ++i) {
    Engine::Transform* t = _Hearts[i].Get();
    if (!t) continue;
    const bool shown = static_cast<int>(i) == static_cast<int>(_Pose);
    t->gameObject()->SetActive(shown);
    // Its material now, with the stage, rather than when it is picked up.
    if (auto* heart = shown ? t->gameObject()->GetComponentInChildren<Heart>(true) : nullptr)
      heart->SetMaterial();
  }
  // First ends the stream after one hit, so a contact in another pose also uses it up.
  _HitStream.First().Subscribe([this](const Collision::HitParam& hit) { OnContact(hit); }).AddTo(*this);
  Engine::GameObject* player = Def::Player();
  Actor::Provider* prov = player ? player->GetComponent<Actor::Provider>() : nullptr;
  if (prov) {
    Engine::Ref<Actor::Provider> hub(prov);
    Engine::Rx::EveryValueChanged(*this,
                                  [hub] {
                                    Actor::Provider* p = hub.Get();
                                    Actor::DataActor* d = p ? p->GetData<Actor::DataActor>() : nullptr;
                                    // A missing provider or missing data reads as not spinning.
                                    return d && d->IsSpin;
                                  })
        .Subscribe([this](bool spin) {
          _IsActive = spin;
          SetVisible();
        })
        .AddTo(*this);
  }
  HeartBase::OnStart();
}

void FeverHeart::OnContact(const Collision::HitParam& hit) {
  Actor::DataActor* data = SkaterData(hit);
  if (!data || data->Pose != static_cast<int>(_Pose)) return;
  const int pose = static_cast<int>(_Pose);
  // _Pose comes from outside the list, which may be shorter, so it is checked before it is used as
  // an index.
  if (pose >= 0 && pose < static_cast<int>(_Hearts.size())) {
    if (Engine::Transform* t = _Hearts[static_cast<size_t>(pose)].Get()) {
      if (auto* heart = t->gameObject()->GetComponentInChildren<Heart>(true)) heart->Action();
    }
  }
  if (Actor::Provider* prov = hit.Provider.Get()) prov->SetEvent(Actor::Event::Heart);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::FeverHeart)
