/*
 * Each frame compares the player's depth with the piece's own and moves the piece on by one step
 * when she is far enough past it.
 */
#include "game/level/gimmick/LoopSlider.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Def.h"

namespace Frostline::App::Game::Gimmick {

void LoopSlider::Update() {
  Engine::GameObject* player = Def::Player();
  if (!player) return;
  const float z = player->transform()->position().z;
  if (seen_ && z == lastDepth_) return;
  seen_ = true;
  lastDepth_ = z;
  Engine::Transform* t = transform();
  Engine::Vector3 p = t->position();
  // With the default distances a piece at depth 0 moves to 30 once she reaches 15.
  if (z - p.z >= _MoveDistance) {
    p.z += _LoopDistance;
    t->SetPosition(p);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::LoopSlider)
