#include "game/actor/Effector.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/effect/EffectManager.h"
#include "game/core/pooler/Pooler.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Game::Actor::Effector)

namespace Frostline::App::Game::Actor {

void Effector::Awake() {
  Provider* hub = GetComponentInParent<Provider>(true);
  hub_.Reset(hub);
  record_.Prov.Reset(hub);
  ShowStar(false);
  if (!hub) return;
  hub->OnEventObservable()
      .Subscribe([this](const Event& e) {
        Provider* h = hub_.Get();
        const DataActor* d = h ? h->GetData<DataActor>() : nullptr;
        switch (e) {
          case Event::PoseSuccess:
            interval_ = d && d->IsSpin ? SpinInterval : std::max(interval_ - IntervalStep, SpinInterval);
            break;
          case Event::PoseSuccessRewarded:
            if (auto* eft = Instance::eft(); eft && d && d->JointCoG) {
              eft->Activate(Manager::EffectType::PoseSuccess, d->JointCoG.Get(), Engine::Vector3(0.0f),
                            Engine::Quaternion(1, 0, 0, 0), Engine::Vector3(1.0f));
            }
            break;
          case Event::SpinEnd:
            ShowStar(false);
            // Each fever shows the star again; the first one would otherwise be the only one.
            starShown_ = false;
            break;
          default:
            break;
        }
      })
      .AddTo(*this);
}

void Effector::Start() {
  // The effect manager is made now, with the stage, rather than at the first pose rewarded in play.
  (void)Instance::eft();
  if (Engine::GameObject* go = Engine::GameObject::FindWithTag("Pooler/MoveLine")) {
    pool_.Reset(go->GetComponent<App::Pooler::Pooler>());
  }
  if (Manager::GameController* game = Instance::game()) {
    game->OnStatusObservable()
        .Where([](const GameStatus& s) { return s == GameStatus::Complete; })
        .Subscribe([this] { ShowStar(false); })
        .AddTo(*this);
  }
}

void Effector::Update() {
  Provider* hub = hub_.Get();
  if (!hub || !hub->IsPlayable || hub->Status() != Status::Fine || hub->Action() != Action::Move) return;
  const DataActor* d = hub->GetData<DataActor>();
  if (!d) return;
  if (d->IsSpin && !starShown_) {
    starShown_ = true;
    ShowStar(true);
  }
  if (d->PoseSuccessCount <= 0) return;
  lineTimer_ += Engine::Time::deltaTime();
  if (lineTimer_ < interval_) return;
  lineTimer_ -= interval_;
  Line(0);
  if (d->IsSpin) {
    Line(1);
    Line(2);
  }
}

void Effector::Line(int index) {
  App::Pooler::Pooler* pool = pool_.Get();
  if (!pool) return;
  record_.Index = index;
  // The line copies what it needs at once, so a pointer to the one record does; it fits inside the
  // parameter and a line costs no allocation.
  pool->Activate([this](App::Pooler::Holder*) {
    App::Pooler::Param p;
    p.Asset = static_cast<const App::Effect::MoveLineData*>(&record_);
    return p;
  });
}

void Effector::ShowStar(bool shown) {
  if (Engine::Transform* star = _SpinStar.Get()) star->gameObject()->SetActive(shown);
}

}  // namespace Frostline::App::Game::Actor
