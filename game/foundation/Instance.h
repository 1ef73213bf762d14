#pragma once
// Static accessors to the single-instance managers. Each returns the manager, found in the loaded
// scenes or created from its "Manager/" template, or nullptr when neither exists.
// Accessors for managers that arrive with later modules are added next to them.

#include "game/foundation/Enums.h"

namespace Frostline::App::Manager {
class GameController;
class TimeController;
class SaveManager;
class ResourceManager;
class EffectManager;
class SceneManager;
}  // namespace Frostline::App::Manager

namespace Frostline::Core {
class FadeManager;
}  // namespace Frostline::Core

namespace Frostline::App::Route {
class Controller;
}  // namespace Frostline::App::Route

namespace Frostline::Instance {

App::Manager::SaveManager* save();
App::Manager::GameController* game();
App::Manager::TimeController* time();
App::Manager::ResourceManager* res();
App::Manager::EffectManager* eft();
App::Manager::SceneManager* scene();
Core::FadeManager* fade();
// The route network of the scene (waypoint nodes and route search).
App::Route::Controller* route();

// The mode of the stage being played (survives scene loads).
App::GameMode GameMode();
void SetGameMode(App::GameMode mode);

}  // namespace Frostline::Instance
