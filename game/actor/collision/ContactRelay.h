#pragma once
// Passes the contacts of the object it sits on to an attacker on another object (an attacker
// whose watched collider is elsewhere in its actor).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/actor/collision/Attacker.h"

namespace Frostline::App::Game::Collision {

class ContactRelay : public Engine::Behaviour {
 public:
  Engine::Ref<Attacker> Target;

  void OnTriggerEnter(Engine::Collider& other) override { Pass(other, HitType::Enter, nullptr); }
  void OnTriggerStay(Engine::Collider& other) override { Pass(other, HitType::Stay, nullptr); }
  void OnTriggerExit(Engine::Collider& other) override { Pass(other, HitType::Exit, nullptr); }
  void OnCollisionEnter(Engine::Collision& c) override { PassCollision(c, HitType::Enter); }
  void OnCollisionStay(Engine::Collision& c) override { PassCollision(c, HitType::Stay); }
  void OnCollisionExit(Engine::Collision& c) override { PassCollision(c, HitType::Exit); }

 private:
  void Pass(Engine::Collider& other, HitType phase, const Engine::Collision* c) {
    if (Attacker* a = Target.Get()) a->Deliver(other, phase, c);
  }
  void PassCollision(Engine::Collision& c, HitType phase) {
    if (c.collider) Pass(*c.collider, phase, &c);
  }
};

}  // namespace Frostline::App::Game::Collision
