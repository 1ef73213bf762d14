/*
 * Disables the object's animator at start and enables it again from a timer whose length is drawn
 * at random from _Delay.
 */
#include "game/level/gimmick/AnimatorDelayStart.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/rx/Rx.h"

namespace Frostline::App::Game::Gimmick {

void AnimatorDelayStart::Start() {
  Engine::Animator* animator = GetComponent<Engine::Animator>();
  if (!animator) return;
  animator->SetEnabled(false);
  Engine::Ref<Engine::Animator> ref(animator);
  Engine::Rx::Timer(_Delay.Random())
      .Subscribe([ref] {
        // Looked up again when the timer fires, because the animator may have been destroyed
        // during the delay.
        if (Engine::Animator* a = ref.Get()) a->SetEnabled(true);
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::AnimatorDelayStart)
