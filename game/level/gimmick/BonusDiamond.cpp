/*
 * Activates the one diamond that matches the item's pose and settles the pickup on a single
 * contact. A matching pose runs the diamond's Action and sends the Diamond event to the skater's
 * provider.
 */
#include "game/level/gimmick/BonusDiamond.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/gimmick/Diamond.h"

namespace Frostline::App::Game::Gimmick {

Engine::Transform* BonusDiamond::Shown() const {
  const int pose = static_cast<int>(_Pose);
  // With two diamonds listed, a pose of 2 gives null; OnContact then skips the Action but still
  // sends the event.
  if (pose < 0 || pose >= static_cast<int>(_Diamonds.size())) return nullptr;
  return _Diamonds[static_cast<size_t>(pose)].Get();
}

void BonusDiamond::OnStart() {
  _IsActive = true;
  for (size_t i = 0; i < _Diamonds.size(); ++i) {
    if (Engine::Transform* t = _Diamonds[i].Get())
      t->gameObject()->SetActive(static_cast<int>(i) == static_cast<int>(_Pose));
  }
  // Only the first contact counts: a wrong pose loses the diamond for good.
  _HitStream.First().Subscribe([this](const Collision::HitParam& hit) { OnContact(hit); }).AddTo(*this);
  HeartBase::OnStart();
}

void BonusDiamond::OnContact(const Collision::HitParam& hit) {
  Actor::DataActor* data = SkaterData(hit);
  // A contact that fails here is still spent, since First() lets no second one through.
  if (!data || data->Pose != static_cast<int>(_Pose)) return;
  if (Engine::Transform* t = Shown()) {
    if (auto* diamond = t->gameObject()->GetComponentInChildren<Diamond>(true)) diamond->Action();
  }
  if (Actor::Provider* prov = hit.Provider.Get()) prov->SetEvent(Actor::Event::Diamond);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::BonusDiamond)
