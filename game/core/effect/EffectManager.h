/*
 * Lets callers choose an effect by EffectType. The value becomes an index into the inherited
 * _Templates, so the order of the enum and that of the list must agree.
 */
#pragma once
// The game's effect player (Instance::eft()).

#include "game/core/effect/EffectSystem.h"
#include "game/core/effect/EffectType.h"

namespace Frostline::App::Manager {

class EffectManager : public Core::Effect::EffectSystem {
 public:
  using EffectSystem::Activate;
  // The cast to int selects the inherited overload, not this one again.
  Engine::GameObject* Activate(EffectType type, const Engine::Vector3& worldPos) {
    return Activate(static_cast<int>(type), worldPos);
  }
  Engine::GameObject* Activate(EffectType type, Engine::Transform* parent, const Engine::Vector3& localPos,
                               const Engine::Quaternion& rotation, const Engine::Vector3& scale) {
    return Activate(static_cast<int>(type), parent, localPos, rotation, scale);
  }
};

}  // namespace Frostline::App::Manager
