#pragma once
// A contact trigger on a jump-combo trail: touched, it collects the heart it was set up with.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/IAction.h"

namespace Frostline::App::Game::Gimmick {

class JumpComboHeart : public GimmickBase {
 public:
  Engine::Ref<Engine::Collider> _Body;
  FL_FIELDS(_Body)

  // Stores the heart to collect and keeps the trigger off until Activate.
  void Setup(IAction* action);
  void Activate();

 protected:
  void Start() override;

 private:
  Engine::Ref<IAction> _IAction;
};

}  // namespace Frostline::App::Game::Gimmick
