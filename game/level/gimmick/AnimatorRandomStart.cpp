/*
 * Plays the configured state once at start, from a point drawn at random from _NormalizedTime; an
 * object without an animator is left alone.
 */
#include "game/level/gimmick/AnimatorRandomStart.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"

namespace Frostline::App::Game::Gimmick {

void AnimatorRandomStart::Start() {
  if (Engine::Animator* animator = GetComponent<Engine::Animator>())
    animator->Play(_StateName, _Layer, _NormalizedTime.Random());
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::AnimatorRandomStart)
