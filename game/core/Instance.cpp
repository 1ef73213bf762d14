/*
 * Gives the rest of the game short accessors to its singletons, so callers need not include each
 * manager's header. Each call looks the instance up afresh and keeps nothing.
 */
#include "game/foundation/Instance.h"

#include "game/actor/route/Controller.h"
#include "game/core/FadeManager.h"
#include "game/core/GameController.h"
#include "game/core/ResourceManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SceneManager.h"
#include "game/core/TimeController.h"
#include "game/core/effect/EffectManager.h"

namespace Frostline::Instance {

App::Manager::SaveManager* save() {
  // The singleton is held under its base type, so the result is null both when there is no
  // instance and when it is of another class. Callers have to check it.
  return dynamic_cast<App::Manager::SaveManager*>(Core::SaveSystem::Instance());
}
App::Manager::GameController* game() { return App::Manager::GameController::Instance(); }
App::Manager::TimeController* time() { return App::Manager::TimeController::Instance(); }
App::Manager::ResourceManager* res() { return App::Manager::ResourceManager::Instance(); }
App::Manager::EffectManager* eft() {
  return dynamic_cast<App::Manager::EffectManager*>(Core::Effect::EffectSystem::Instance());
}
App::Manager::SceneManager* scene() { return App::Manager::SceneManager::Instance(); }
Core::FadeManager* fade() { return Core::FadeManager::Instance(); }
App::Route::Controller* route() { return App::Route::Controller::Instance(); }

// A static of the controller class, so it can be read and set while no controller exists.
App::GameMode GameMode() { return App::Manager::GameController::GameMode; }
void SetGameMode(App::GameMode mode) { App::Manager::GameController::GameMode = mode; }

}  // namespace Frostline::Instance
