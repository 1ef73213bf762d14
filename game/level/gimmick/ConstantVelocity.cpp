#include "game/level/gimmick/ConstantVelocity.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/Rx.h"
#include "game/level/gimmick/IDeath.h"

namespace Frostline::App::Game::Gimmick {

void ConstantVelocity::Start() {
  body_ = GetComponent<Engine::Rigidbody>();
  Engine::Rx::Timer(_LifeTime).Subscribe([this] { Engine::Object::Destroy(gameObject()); }).AddTo(*this);
  if (IDeath* death = GetComponent<IDeath>()) {
    death->OnDead().First().Subscribe([this] { SetEnabled(false); }).AddTo(*this);
  }
}

void ConstantVelocity::Update() {
  if (Engine::Rigidbody* body = body_.Get()) body->SetVelocity(transform()->forward() * _Speed);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::ConstantVelocity)
