#include "game/level/gimmick/ZDistanceDisabler.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "game/foundation/Def.h"

namespace Frostline::App::Game::Gimmick {

void ZDistanceDisabler::Update() {
  // The skater is looked up once and kept: a tag search per prop per frame adds up.
  if (!player_) player_ = Def::Player();
  Engine::GameObject* player = player_.Get();
  if (!player) return;
  if (player->transform()->position().z - transform()->position().z >= _Distance) gameObject()->SetActive(false);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::ZDistanceDisabler)
