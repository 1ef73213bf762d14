/*
 * Keeps a list of the rigidbodies that sit beside joints in the current model and pushes them all
 * with one impulse. Start fills the list and subscribes to the hub, and a skin change rebuilds it.
 * Hits kick at once; a rewarded pose kicks at once and queues a weaker kick for Update.
 */
#include "game/actor/BoneSwing.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Rx.h"
#include "game/actor/ISkinChange.h"
#include "game/actor/Provider.h"

FL_TYPE(Frostline::App::Game::Actor::BoneSwing)

namespace Frostline::App::Game::Actor {

void BoneSwing::Start() {
  Provider* hub = GetComponentInParent<Provider>(true);
  hub_.Reset(hub);
  // Together with the size check before push_back, this keeps the vector from ever reallocating.
  pending_.reserve(kMaxPending);
  if (!hub) return;
  Engine::Animator* anim = hub->Anim.Get();
  Collect(anim ? anim->gameObject() : nullptr);
  if (ISkinChange* skin = hub->GetComponentInChildren<ISkinChange>(true)) {
    skin->OnChange()
        .Subscribe([this](Engine::GameObject* const& model) { Collect(model); })
        .AddTo(*this);
  }
  hub->OnActionObservable()
      .Where([](const Action& a) { return a == Action::Damage || a == Action::Damage2; })
      .Subscribe([this] { Kick(HitKick); })
      .AddTo(*this);
  hub->OnEventObservable()
      .Where([](const Event& e) { return e == Event::PoseSuccessRewarded; })
      .Subscribe([this] {
        Kick(RewardKick);
        if (pending_.size() < kMaxPending) pending_.push_back(AfterKickSeconds);
      })
      .AddTo(*this);
}

void BoneSwing::Update() {
  // Later kicks count down here rather than on a timer each, so a match allocates nothing.
  const float dt = Engine::Time::deltaTime();
  for (size_t i = 0; i < pending_.size();) {
    pending_[i] -= dt;
    if (pending_[i] > 0.0f) {
      ++i;
      continue;
    }
    // The last entry takes the freed slot and i stays put, so that entry is still counted down in
    // this pass, exactly once.
    pending_[i] = pending_.back();
    pending_.pop_back();
    Kick(HitKick);
  }
}

void BoneSwing::Collect(Engine::GameObject* model) {
  bodies_.clear();
  if (!model) return;
  for (Engine::ConfigurableJoint* joint : model->GetComponentsInChildren<Engine::ConfigurableJoint>(true)) {
    if (auto* body = joint->GetComponent<Engine::Rigidbody>()) bodies_.emplace_back(body);
  }
}

void BoneSwing::Kick(float strength) {
  if (bodies_.empty()) return;
  const Engine::Vector3 f = hub_ ? hub_->transform()->forward() : transform()->forward();
  // Up and backwards, ignoring the forward vector's height: facing (0, 0, 1) with strength 5 gives
  // (0, 5, -5).
  const Engine::Vector3 impulse(-strength * f.x, strength, -strength * f.z);
  for (const auto& ref : bodies_) {
    // A body may be gone since Collect ran, so each reference is checked.
    if (Engine::Rigidbody* b = ref.Get()) b->AddForce(impulse, Engine::ForceMode::Impulse);
  }
}

}  // namespace Frostline::App::Game::Actor
