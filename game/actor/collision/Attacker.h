#pragma once
// Turns the physics contacts of one object into hit records for the things it touches. For each
// trigger or physical contact (enter, stay, exit) with an object that has an IHit (on itself or a
// parent) it fills its one record, hands it over, then reports the touched collider and the record
// on its streams. Receivers use the record during the call only: the next contact refills it.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/rx/Subject.h"
#include "game/actor/collision/HitParam.h"
#include "game/actor/collision/IAttack.h"

namespace Frostline::App::Game::Collision {

class Attacker : public Engine::Behaviour, public IAttack {
 public:
  FL_FIELDS(_Collider)
  Attacker();
  ~Attacker() override;

  // Chooses the object whose contacts are watched; optional.
  Engine::Ref<Engine::Collider> _Collider;
  HitParam _Param;
  Engine::Subject<Engine::Collider*> _HitStream;  // the touched collider of each delivered hit
  Engine::Subject<HitParam> _AttackStream;

  Engine::Observable<HitParam> OnHit() override { return _AttackStream; }
  Engine::Observable<Engine::Collider*> OnHitCollider() { return _HitStream; }

  // The object whose contacts are watched (known after start-up).
  Engine::GameObject* watched() const { return watched_.Get(); }

  // Contacts reported on the watched object.
  void OnTriggerEnter(Engine::Collider& other) override { OwnTrigger(other, HitType::Enter); }
  void OnTriggerStay(Engine::Collider& other) override { OwnTrigger(other, HitType::Stay); }
  void OnTriggerExit(Engine::Collider& other) override { OwnTrigger(other, HitType::Exit); }
  void OnCollisionEnter(Engine::Collision& c) override { OwnCollision(c, HitType::Enter); }
  void OnCollisionStay(Engine::Collision& c) override { OwnCollision(c, HitType::Stay); }
  void OnCollisionExit(Engine::Collision& c) override { OwnCollision(c, HitType::Exit); }

 protected:
  void Start() override { Setup(); }
  // Start-up: picks the watched object, fills the record's attacker, hub and mask.
  virtual void Setup();

 private:
  friend class ContactRelay;
  void Deliver(Engine::Collider& other, HitType phase, const Engine::Collision* collision);
  // This object's own messages count only when it is the watched one (a relay serves the others).
  void OwnTrigger(Engine::Collider& other, HitType phase) {
    if (watchesSelf_) Deliver(other, phase, nullptr);
  }
  void OwnCollision(Engine::Collision& c, HitType phase) {
    if (watchesSelf_ && c.collider) Deliver(*c.collider, phase, &c);
  }

  Engine::Ref<Engine::GameObject> watched_;
  bool watchesSelf_ = false;
};

}  // namespace Frostline::App::Game::Collision
