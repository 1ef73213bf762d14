/*
 * In bonus mode, puts one animator controller on the child model at Awake and again each time the
 * skin component reports a change.
 */
#include "game/actor/AnimatorChanger.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/rx/Rx.h"
#include "game/actor/ISkinChange.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Game::Actor::AnimatorChanger)

namespace Frostline::App::Game::Actor {

void AnimatorChanger::Awake() {
  if (Instance::GameMode() != App::GameMode::Bonus) return;
  Apply();
  if (auto* skin = GetComponentInChildren<ISkinChange>(true)) {
    skin->OnChange().Subscribe([this] { Apply(); }).AddTo(*this);
  }
}

void AnimatorChanger::Apply() {
  // With no bonus controller assigned, the model keeps the one it has.
  if (!_Bonus) return;
  if (auto* anim = GetComponentInChildren<Engine::Animator>(true)) anim->SetRuntimeAnimatorController(_Bonus);
}

}  // namespace Frostline::App::Game::Actor
