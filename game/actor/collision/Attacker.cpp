/*
 * Setup picks the object to watch and fills the lasting part of the hit record; Deliver refills
 * the contact part and calls the receiver before the two streams. Contacts come either from this
 * object's own messages or from a ContactRelay on another object, as watchesSelf_ decides. Until
 * Setup has run neither path is open, so earlier contacts are dropped.
 */
#include "game/actor/collision/Attacker.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attribute.h"
#include "game/actor/collision/ContactRelay.h"
#include "game/actor/collision/IHit.h"

namespace Frostline::App::Game::Collision {

Attacker::Attacker() = default;
Attacker::~Attacker() = default;

void Attacker::Setup() {
  Engine::GameObject* watched = gameObject();
  if (Engine::Collider* c = _Collider.Get()) {
    watched = c->gameObject();
  } else if (auto* body = GetComponent<Engine::Rigidbody>()) {
    watched = body->gameObject();
  } else if (auto* own = GetComponent<Engine::Collider>()) {
    watched = own->gameObject();
  }
  watched_ = watched;
  watchesSelf_ = watched == gameObject();
  if (!watchesSelf_) watched->AddComponent<ContactRelay>()->Target = this;

  _Param.Attacker = transform();
  _Param.Provider = GetComponentInParent<Actor::Provider>(true);
  // The mask falls back in steps: a value set by a derived Setup, the attribute on this object,
  // then the hub's mask. It is copied here once, so a later change of the hub's mask does not
  // reach the record.
  if (_Param.Attr == 0) _Param.Attr = Attribute::MaskOf(*gameObject());
  if (_Param.Attr == 0) {
    if (const Actor::Provider* hub = _Param.Provider.Get()) _Param.Attr = hub->Attr;
  }
}

void Attacker::Deliver(Engine::Collider& other, HitType phase, const Engine::Collision* collision) {
  if (!isActiveAndEnabled()) return;
  IHit* receiver = other.gameObject()->GetComponentInParent<IHit>();
  if (!receiver) return;
  _Param.HitType = phase;
  if (collision) {
    _Param.Collision = collision;
  } else {
    _Param.Collider = &other;
  }
  // A receiver may destroy either side; the record and streams belong to this component.
  const auto life = lifeline();
  receiver->OnHit(_Param);
  if (!life->alive) return;
  _HitStream.OnNext(&other);
  if (!life->alive) return;
  _AttackStream.OnNext(_Param);
  if (!life->alive) return;
  if (collision) _Param.Collision = nullptr;
}

}  // namespace Frostline::App::Game::Collision

FL_TYPE(Frostline::App::Game::Collision::Attacker)
