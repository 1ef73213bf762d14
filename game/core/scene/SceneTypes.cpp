// Content names of the scene presenters and the scene and fade managers.
#include "engine/assets/TypeRegistry.h"
#include "game/core/FadeManager.h"
#include "game/core/SceneInput.h"
#include "game/core/SceneManager.h"
#include "game/core/scene/Base.h"
#include "game/core/scene/Changer.h"
#include "game/core/scene/Init.h"
#include "game/core/scene/Stage.h"

FL_TYPE(Frostline::App::Manager::SceneManager)
FL_TYPE(Frostline::Core::FadeManager)
FL_TYPE(Frostline::Core::SceneInput)
FL_TYPE(Frostline::App::Scene::Base)
FL_TYPE(Frostline::App::Scene::Stage)
FL_TYPE(Frostline::App::Scene::Init)
FL_TYPE(Frostline::App::Scene::Changer)
