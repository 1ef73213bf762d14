#pragma once
// In a bonus stage the skater is replaced by the bonus figure: the normal skater object goes and the
// figure's template is built in its place, under this object.

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Frostline::App::Game::Actor {

class ActorChanger : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::GameObject> _DefaultActor;
  std::shared_ptr<Engine::Prefab> _TemplateBonus;
  FL_FIELDS(_DefaultActor, _TemplateBonus)

 protected:
  void Awake() override;
};

}  // namespace Frostline::App::Game::Actor
