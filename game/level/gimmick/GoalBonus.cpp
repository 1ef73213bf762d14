/*
 * Places the bonus goal on the lane's path and sets the game's status to Complete at the first
 * hit. Start calls UpdatePath before it subscribes, and UpdatePath can be called again through
 * IPathUpdater to re-place the goal.
 */
#include "game/level/gimmick/GoalBonus.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

void GoalBonus::UpdatePath() {
  // The lane found is kept in the field, so later calls skip the search.
  if (!_Lanesmith) {
    if (Engine::Transform* parent = transform()->parent()) {
      _Lanesmith.Reset(parent->gameObject()->GetComponentInChildren<Actor::Lanesmith>(true));
    }
  }
  Actor::Lanesmith* lane = _Lanesmith.Get();
  // Without a lane or its path creator the goal stays where it was.
  if (!lane || !lane->creator()) return;
  const Engine::VertexPath& path = lane->path();
  transform()->SetPosition(path.GetPointAtTime(1.0f));
  const Engine::Vector3 dir = path.GetDirection(1.0f);
  if (glm::length(dir) > 1e-6f) transform()->SetRotation(Engine::Quat::LookRotation(glm::normalize(dir)));
}

void GoalBonus::Start() {
  UpdatePath();
  _HitStream.First()
      .Subscribe([](const Collision::HitParam&) {
        if (Manager::GameController* game = Instance::game()) game->SetStatus(GameStatus::Complete);
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::GoalBonus)
