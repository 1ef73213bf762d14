/*
 * Reacts to the first hit only: changes the heart count, raises the damage event, then flips the
 * model and sinks it before SetVisible is called.
 */
#include "game/level/gimmick/BadHeart.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

void BadHeart::OnStart() {
  _IsActive = true;
  _HitStream.First().Subscribe([this] { OnContact(); }).AddTo(*this);
  HeartBase::OnStart();
}

void BadHeart::OnContact() {
  if (Manager::GameController* game = Instance::game()) {
    game->AddHeart(_HeartNum, 0.0f);
    game->SetEvent(GameEvent::HeartDamage);
  }
  _IsActive = false;
  Engine::Renderer* renderer = GetComponentInChildren<Engine::Renderer>(true);
  // With no model to animate, SetVisible runs at once instead of at the end of the tween.
  if (!renderer) {
    SetVisible();
    return;
  }
  Engine::Transform& t = *renderer->transform();
  t.SetLocalEulerAngles(Engine::Vector3(180.0f, 0.0f, 0.0f));  // upside down
  Engine::Ref<BadHeart> self(this);
  // InBack first moves away from its target, so the model lifts slightly before sinking.
  Engine::Tweens::LocalMoveY(t, -1.0f, 0.4f).SetEase(Engine::Ease::InBack, 2.0f).OnComplete([self] {
    if (BadHeart* b = self.Get()) b->SetVisible();
  });
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::BadHeart)
