/*
 * Switches its targets off in Start and on again at the first event of _HitStream; empty
 * references in the list are skipped.
 */
#include "game/level/gimmick/GimmickActivator.h"

#include "engine/assets/TypeRegistry.h"

namespace Frostline::App::Game::Gimmick {

void GimmickActivator::Start() {
  SetTargets(false);
  _HitStream.First().Subscribe([this] { SetTargets(true); }).AddTo(*this);
}

void GimmickActivator::SetTargets(bool active) {
  for (const auto& target : _Targets) {
    if (Engine::GameObject* go = target.Get()) go->SetActive(active);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::GimmickActivator)
