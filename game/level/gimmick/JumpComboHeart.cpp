/*
 * Switches the heart's body on and off around a single pick-up: Setup disables it and stores the
 * action, Activate enables it, and the first hit disables it again and runs the stored action, if
 * there is one.
 */
#include "game/level/gimmick/JumpComboHeart.h"

#include "engine/assets/TypeRegistry.h"

namespace Frostline::App::Game::Gimmick {

void JumpComboHeart::Setup(IAction* action) {
  if (_Body) _Body->SetEnabled(false);
  _IAction.Reset(action);
}

void JumpComboHeart::Activate() {
  if (_Body) _Body->SetEnabled(true);
}

void JumpComboHeart::Start() {
  _HitStream.First()
      .Subscribe([this] {
        if (_Body) _Body->SetEnabled(false);
        if (IAction* a = _IAction.Get()) a->Action();
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::JumpComboHeart)
