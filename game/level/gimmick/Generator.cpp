#include "game/level/gimmick/Generator.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/Rx.h"

namespace Frostline::App::Game::Gimmick {

void Generator::Start() {
  Engine::Rx::Interval(_Interval)
      .Subscribe([this] {
        if (enabled()) Spawn();
      })
      .AddTo(*this);
}

void Generator::Spawn() {
  if (!_Template) return;
  Engine::Transform* t = transform();
  Engine::GameObject* copy = Engine::Instantiate(*_Template, t->position(), t->rotation());
  if (copy) copy->transform()->SetParent(t, true);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Generator)
