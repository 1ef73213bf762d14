/*
 * Raises the cup 2 units above its current world height over 0.5 s at the first hit, then
 * deactivates it; the end callback goes through a Ref because the cup may be gone by then.
 */
#include "game/level/gimmick/GoalCup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Frostline::App::Game::Gimmick {

void GoalCup::Start() {
  _HitStream.First()
      .Subscribe([this] {
        Engine::Ref<GoalCup> self(this);
        Engine::Tweens::MoveY(*transform(), transform()->position().y + 2.0f, 0.5f)
            .SetEase(Engine::Ease::OutBack)
            .OnComplete([self] {
              if (GoalCup* c = self.Get()) c->gameObject()->SetActive(false);
            });
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::GoalCup)
