/*
 * Tests build a scene by creating an object with Make, then attaching colliders, a body and a
 * recorder to it. Each recorder counts its own messages, while those attached through Logged also
 * append text to one vector in the fixture, which Count searches. Stepping the world with Steps
 * comes after this setup.
 */
#pragma once
// Helpers for physics tests: objects with colliders and a behaviour that records contact messages.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace FrostlineTest {

// Appends "<object>:<Message>:<other object>" for every physics message it receives.
class ContactLog : public Engine::Behaviour {
 public:
  // May stay null: entries are then dropped, but the counters still advance.
  std::vector<std::string>* log = nullptr;
  // Trigger and collision messages share these totals, so only the log text tells them apart.
  int enters = 0, stays = 0, exits = 0;

  void OnTriggerEnter(Engine::Collider& o) override {
    Add("TriggerEnter", o);
    ++enters;
  }
  void OnTriggerStay(Engine::Collider& o) override {
    Add("TriggerStay", o);
    ++stays;
  }
  void OnTriggerExit(Engine::Collider& o) override {
    Add("TriggerExit", o);
    ++exits;
  }
  void OnCollisionEnter(Engine::Collision& c) override {
    Add("CollisionEnter", *c.collider);
    ++enters;
    enterContacts = c.contactCount();
    // With no contacts, the normal keeps its earlier value, initially zero.
    if (c.contactCount() > 0) enterNormal = c.GetContact(0).normal;
    enterRelativeVelocity = c.relativeVelocity;
  }
  void OnCollisionStay(Engine::Collision& c) override {
    Add("CollisionStay", *c.collider);
    ++stays;
  }
  void OnCollisionExit(Engine::Collision& c) override {
    Add("CollisionExit", *c.collider);
    ++exits;
  }

  // These describe the latest collision enter; trigger messages leave them unchanged.
  int enterContacts = 0;
  Engine::Vector3 enterNormal{0.0f};
  Engine::Vector3 enterRelativeVelocity{0.0f};

 private:
  void Add(const char* what, Engine::Collider& other) {
    // A crate landing on a logged floor gives "Floor:CollisionEnter:Crate", with the receiver
    // first.
    if (log) log->push_back(gameObject()->name() + ":" + what + ":" + other.gameObject()->name());
  }
};

class PhysicsFixture : public WorldFixture {
 protected:
  // One fixed step per frame.
  void Steps(int n) { Step(n, 0.02); }

  Engine::GameObject* Make(const std::string& name, Engine::Vector3 pos) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    return go;
  }
  template <class C>
  C* WithCollider(Engine::GameObject* go, bool trigger = false) {
    C* c = go->AddComponent<C>();
    c->SetIsTrigger(trigger);
    return c;
  }
  Engine::Rigidbody* WithBody(Engine::GameObject* go, bool kinematic, bool gravity = true) {
    auto* rb = go->AddComponent<Engine::Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
  }
  ContactLog* Logged(Engine::GameObject* go) {
    auto* l = go->AddComponent<ContactLog>();
    // Every recorder gets the same vector, so entries from different objects interleave in arrival
    // order.
    l->log = &log_;
    return l;
  }
  size_t Count(const std::string& entry) const {
    size_t n = 0;
    // Only a match of the whole entry counts, so object order and message name matter.
    for (const auto& e : log_) n += e == entry ? 1 : 0;
    return n;
  }

  std::vector<std::string> log_;
};

}  // namespace FrostlineTest
