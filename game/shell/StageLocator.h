#pragma once
// The stage presenter a screen leaves the stage through: the one among its parents, or else the
// one in the loaded scenes (screens may sit on a canvas of their own beside the presenter).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/scene/Stage.h"

namespace Frostline::App::Presenter {

inline Scene::Stage* LocateStage(const Engine::Component& screen) {
  if (auto* stage = screen.GetComponentInParent<Scene::Stage>(true)) return stage;
  return Engine::FindObjectOfType<Scene::Stage>();
}

}  // namespace Frostline::App::Presenter
