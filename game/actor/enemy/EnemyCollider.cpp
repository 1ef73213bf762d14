/*
 * Waits for the limp bodies from a ragdoll among this object's children and gives each of them the
 * same impulse.
 */
#include "game/actor/enemy/EnemyCollider.h"

#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/actor/IRagdoll.h"

FL_TYPE(Frostline::App::Game::Actor::EnemyCollider)

namespace Frostline::App::Game::Actor {

void EnemyCollider::Start() {
  IRagdoll* ragdoll = GetComponentInChildren<IRagdoll>(true);
  if (!ragdoll) return;
  ragdoll->OnRagdollObservable()
      .Subscribe([this](const std::vector<Engine::Rigidbody*>& bodies) {
        // Read when the bodies arrive, not at Start, so the throw follows the heading at that
        // moment.
        const Engine::Vector3 f = transform()->forward();
        for (Engine::Rigidbody* b : bodies) {
          // Facing (0, 0, 1) gives the impulse (0, 5, -5).
          if (b) b->AddForce({-5.0f * f.x, 5.0f, -5.0f * f.z}, Engine::ForceMode::Impulse);
        }
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Actor
