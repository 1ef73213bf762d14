/*
 * Drives one particle system from two sides: subscriptions made in Start play it on the Move
 * action and stop it on death, while LateUpdate stops and restarts it by the blade's world height.
 */
#include "game/actor/SkatingBladeEffect.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/Rx.h"
#include "game/actor/Provider.h"

FL_TYPE(Frostline::App::Game::Actor::SkatingBladeEffect)

namespace Frostline::App::Game::Actor {

void SkatingBladeEffect::Start() {
  Provider* hub = GetComponentInParent<Provider>(true);
  // On a costume model outside the stage (the shop, the showcase) there is no ice to spray.
  if (!hub) {
    SetEnabled(false);
    return;
  }
  hub_.Reset(hub);
  particles_.Reset(GetComponentInChildren<Engine::ParticleSystem>(true));
  if (auto* ps = particles_.Get()) ps->Stop();
  hub->OnActionObservable()
      .Where([](const Action& a) { return a == Action::Move; })
      .Subscribe([this] {
        if (auto* ps = particles_.Get()) ps->Play();
      })
      .AddTo(*this);
  hub->OnStatusObservable()
      .Where([](const Status& s) { return s == Status::Dead; })
      .Subscribe([this] {
        if (auto* ps = particles_.Get()) ps->Stop();
      })
      .AddTo(*this);
}

void SkatingBladeEffect::LateUpdate() {
  Provider* hub = hub_.Get();
  Engine::ParticleSystem* ps = particles_.Get();
  if (!hub || !ps || !hub->IsPlayable || hub->Status() != Status::Fine) return;
  // Stop repeats on each frame above the threshold, so a Move action arriving in mid-air cannot
  // keep the spray going. With the default 0.14, a blade at 0.20 stops it; back at 0.10 Play runs
  // once, as lifted_ is then cleared.
  if (transform()->position().y > _ThresholdY) {
    ps->Stop();
    lifted_ = true;
  } else if (lifted_) {
    lifted_ = false;
    ps->Play();
  }
}

}  // namespace Frostline::App::Game::Actor
