#pragma once
// Drifts its rigid body along the object's forward direction at a constant speed, and ends the
// object's life after its lifetime (back to its generator, or destroyed). If the object can die,
// the drift stops at its death and physics takes over.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Subscription.h"
#include "game/level/gimmick/IRespawn.h"
#include "game/level/gimmick/LifeTime.h"

namespace Frostline::App::Game::Gimmick {

class ConstantVelocity : public Engine::Behaviour, public IRespawn {
 public:
  float _Speed = 1.0f;
  float _LifeTime = 10.0f;  // seconds
  FL_FIELDS(_Speed, _LifeTime)

  void OnRespawn() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void WatchDeath();

  Engine::Ref<Engine::Rigidbody> body_;
  LifeSpan life_;
  Engine::Subscription death_;
  Engine::Subscription afterDeath_;
};

}  // namespace Frostline::App::Game::Gimmick
