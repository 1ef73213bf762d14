#pragma once
// The ragdoll source of a model: when its actor becomes Dead the model goes limp. The animator
// stops, the pelvis bone ("Body") becomes a tumbling body with the limbs ("ArmL", "ArmR", "LegL",
// "LegR") hung on it by loose joints, and a floor is laid under the actor where it stands (the
// course itself is no physics ground). The bodies are then sent on the stream, whose receiver (the
// skater's damage receiver) throws them backwards. A model without a "Body" bone sends nothing.
//
// The limp parts and the floor are on the layer "VsGround", which meets only itself, so the fall
// touches no item, gate or enemy.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Subject.h"
#include "game/actor/IRagdoll.h"

namespace Frostline::App::Game::Collision {

class Ragdoller : public Engine::Behaviour, public Actor::IRagdoll {
 public:
  Engine::Subject<std::vector<Engine::Rigidbody*>> _RagdollStream;

  Engine::Observable<std::vector<Engine::Rigidbody*>> OnRagdollObservable() override {
    return _RagdollStream;
  }

  // Makes the model limp now and sends its bodies (once; later calls do nothing).
  void GoLimp();
  bool limp() const { return limp_; }

 protected:
  void Start() override;

 private:
  bool limp_ = false;
};

}  // namespace Frostline::App::Game::Collision
