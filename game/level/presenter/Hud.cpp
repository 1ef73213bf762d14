/*
 * Switches the in-level display on and off through its CanvasGroup as the game status changes, and
 * wires the retry button. Start makes all the subscriptions and ties them to this object; the
 * status path ends in SetAlpha, the click path in the stage's OnReload.
 */
#include "game/shell/develop/DevelopSystem.h"
#include "game/level/presenter/Hud.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rx/Rx.h"
#include "game/core/GameController.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Instance.h"
#include "game/shell/ButtonExtension.h"

FL_TYPE(Frostline::App::Presenter::Hud)

namespace Frostline::App::Presenter {

// Without a group nothing can be faded, so the display counts as fully visible.
float Hud::alpha() const {
  const Engine::CanvasGroup* g = group_.Get();
  return g ? g->alpha : 1.0f;
}

void Hud::Start() {
  group_.Reset(GetComponent<Engine::CanvasGroup>());
  if (Engine::Button* b = _BtnRetry.Get()) b->gameObject()->SetActive(false);

  // Leaving here skips every subscription, so no status can bring the display back and the retry
  // button stays hidden.
  if (Instance::GameMode() == GameMode::Bonus) {
    SetAlpha(0.0f);
    return;
  }
  if (Manager::GameController* game = Instance::game()) {
    game->OnStatusObservable().Subscribe([this](GameStatus s) { OnStatus(s); }).AddTo(*this);
  }
  if (Engine::Button* b = _BtnRetry.Get()) {
    // The developer menu's retry-button row shows it (with --develop; it is off otherwise).
    Develop::DevelopSystem::OnValueObservable(Develop::DevelopSystem::ContentId::RetryBtn)
        .Subscribe([ref = Engine::Ref<Engine::Button>(*b)](int on) {
          if (Engine::Button* retry = ref.Get()) retry->gameObject()->SetActive(on != 0);
        })
        .AddTo(*this);
    Ext::ButtonExtension::ClickObservable(*b)
        .First()
        .Subscribe([this] {
          if (Scene::Stage* stage = FindStage()) stage->OnReload();
        })
        .AddTo(*this);
  }
}

// Any status other than Play hides the display.
void Hud::OnStatus(GameStatus status) { SetAlpha(status == GameStatus::Play ? 1.0f : 0.0f); }

void Hud::SetAlpha(float alpha) {
  if (Engine::CanvasGroup* g = group_.Get()) {
    g->alpha = alpha;
    // An invisible display must not take the touches meant for the pose slider.
    g->blocksRaycasts = alpha > 0.0f;
  }
}

Scene::Stage* Hud::FindStage() const {
  if (auto* s = GetComponentInParent<Scene::Stage>()) return s;
  return Engine::FindObjectOfType<Scene::Stage>();
}

}  // namespace Frostline::App::Presenter
