// Content names of the game-state managers.
#include "engine/assets/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/core/ResourceManager.h"
#include "game/core/SaveManager.h"
#include "game/core/TimeController.h"

// Registers the manager classes with the engine's type registry, so that content can refer to them
// by type name.
FL_TYPE(Frostline::App::Manager::GameController)
FL_TYPE(Frostline::App::Manager::TimeController)
FL_TYPE(Frostline::App::Manager::ResourceManager)
FL_TYPE(Frostline::App::Manager::SaveManager)
