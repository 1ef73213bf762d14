/*
 * Moves the trail's object between its bone and the scene root, so that it either follows the
 * skate or stays behind. Start remembers the bone and hides the trail; LateUpdate reveals it on
 * the first frame of play, then chooses the parent by the bone's height. After death only the
 * check for a lost bone still runs.
 */
#include "game/actor/SkatingBladeTrail.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/rx/Rx.h"
#include "game/actor/Provider.h"

FL_TYPE(Frostline::App::Game::Actor::SkatingBladeTrail)

namespace Frostline::App::Game::Actor {

void SkatingBladeTrail::Start() {
  Provider* hub = GetComponentInParent<Provider>(true);
  // A costume model outside the stage leaves no marks.
  if (!hub) {
    SetEnabled(false);
    return;
  }
  hub_.Reset(hub);
  // Kept separately because the parent is null while detached. Height is also read from the bone,
  // since Lie pins this object at IceHeight.
  bone_.Reset(transform()->parent());
  trail_.Reset(GetComponent<Engine::TrailRenderer>());
  if (auto* trail = trail_.Get()) trail->SetEnabled(false);
  hub->OnStatusObservable()
      .Where([](const Status& s) { return s == Status::Dead; })
      .Subscribe([this] {
        dead_ = true;
        transform()->SetParent(nullptr, true);
        if (auto* trail = trail_.Get()) trail->time = DeadLifetime;
      })
      .AddTo(*this);
}

void SkatingBladeTrail::Lie() {
  Engine::Transform* t = transform();
  Engine::Vector3 p = t->position();
  p.y = IceHeight;
  t->SetPositionAndRotation(p, Engine::Quat::Euler(Engine::Vector3(90.0f, 0.0f, 0.0f)));
}

void SkatingBladeTrail::LateUpdate() {
  Engine::Transform* bone = bone_.Get();
  // Detached from a skate that a costume swap removed: the mark goes with it.
  if (!bone) {
    Destroy(gameObject());
    return;
  }
  Provider* hub = hub_.Get();
  Engine::TrailRenderer* trail = trail_.Get();
  if (dead_ || !hub || !trail || !hub->IsPlayable || hub->Status() != Status::Fine) return;
  if (!shown_) {
    shown_ = true;
    trail->SetEnabled(true);
    trail->Clear();
  }
  Engine::Transform* t = transform();
  if (bone->position().y > _ThresholdY) {
    if (t->parent() == bone) t->SetParent(nullptr, true);
    lifted_ = true;
  } else if (lifted_) {
    lifted_ = false;
    t->SetParent(bone, false);
    t->SetLocalPosition(Engine::Vector3(0.0f));
    // Cleared after the jump back to the bone, or the trail would draw a streak from the take-off
    // point to the landing.
    trail->Clear();
  }
  Lie();
}

}  // namespace Frostline::App::Game::Actor
