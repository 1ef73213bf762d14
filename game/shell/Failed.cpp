/*
 * Opens the screen a fixed delay after game over, then on every opening starts a per-frame watch
 * whose release or Confirm reloads the stage.
 */
#include "game/shell/KeyNavigator.h"
#include "game/shell/Failed.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "engine/rx/Rx.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/shell/StageLocator.h"

namespace Frostline::App::Presenter {

void Failed::Start() {
  stage_ = LocateStage(*this);
  if (auto* game = Instance::game()) {
    game->OnGameOverObservable()
        .Subscribe([this] { Engine::Rx::Timer(OpenDelaySec).Subscribe([this] { Open(); }).AddTo(*this); })
        .AddTo(*this);
  }
  OnOpen().Subscribe([this] { WatchRelease(); }).AddTo(*this);
}

void Failed::WatchRelease() {
  // Must be read at the opening itself, since the watch below sees only releases.
  touching_ = Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetMouseButton(0);
  release_ = Engine::Rx::EveryUpdate()
                 .Where([](const int64_t&) {
                   return Engine::Input::GetMouseButtonUp(0) || KeyNavigator::ScreenConfirmed();
                 })
                 .Subscribe([this] {
                   // With a finger down at the opening, its release only clears touching_ and the
                   // next one reloads; Confirm has no such finger to wait for and reloads at once.
                   if (!touching_ || KeyNavigator::ScreenConfirmed()) {
                     if (Scene::Stage* stage = stage_.Get()) stage->OnReload();
                   }
                   touching_ = false;
                 });
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::Failed)
