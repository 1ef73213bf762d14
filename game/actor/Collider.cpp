#include "game/actor/Collider.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Rx.h"
#include "game/actor/Provider.h"

namespace Frostline::App::Game::Actor {

void Collider::Awake() {
  provider_ = GetComponentInParent<Provider>(true);
  Provider* hub = provider_.Get();
  if (!hub) return;
  // Room for the triggers she may stand in at once, so entering one allocates nothing.
  if (hub->ContactTriggerColliders.capacity() < 16) hub->ContactTriggerColliders.reserve(16);
  hub->OnStatusObservable()
      .Where([](Status s) { return s == Status::Dead; })
      .Subscribe([this] {
        Provider* p = provider_.Get();
        if (Engine::Collider* body = p ? p->ColliderBody.Get() : nullptr) body->SetEnabled(false);
      })
      .AddTo(*this);
}

void Collider::OnTriggerEnter(Engine::Collider& other) {
  Provider* hub = provider_.Get();
  if (!hub) return;
  auto& list = hub->ContactTriggerColliders;
  if (std::find(list.begin(), list.end(), &other) == list.end()) list.emplace_back(&other);
}

void Collider::OnTriggerExit(Engine::Collider& other) {
  Provider* hub = provider_.Get();
  if (!hub) return;
  auto& list = hub->ContactTriggerColliders;
  if (auto it = std::find(list.begin(), list.end(), &other); it != list.end()) list.erase(it);
}

void Collider::FixedUpdate() {
  // A collider switched off or destroyed while touching ends its contact without an exit.
  Provider* hub = provider_.Get();
  if (!hub) return;
  auto& list = hub->ContactTriggerColliders;
  std::erase_if(list, [](const Engine::Ref<Engine::Collider>& c) { return !c || !c->isActiveAndEnabled(); });
}

}  // namespace Frostline::App::Game::Actor

FL_TYPE(Frostline::App::Game::Actor::Collider)
