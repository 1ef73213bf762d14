#pragma once
// Ground movement shared by the enemy behaviours: distances and turns on the horizontal plane, and
// the guard every behaviour states (the stage is in play and the enemy alive).

#include "engine/math/Math.h"

namespace Engine {
class Transform;
}

namespace Frostline::App::Game::Actor {

class Provider;

namespace EnemyMotion {

// Distance on x and z only: heights never matter.
float HorizontalDistance(const Engine::Vector3& a, const Engine::Vector3& b);
// The horizontal unit direction from `from` to `to`; zero when they stand on one spot.
Engine::Vector3 HorizontalDirection(const Engine::Vector3& from, const Engine::Vector3& to);
// `forward` turned towards `to` by at most `maxRadians` (both horizontal unit vectors).
Engine::Vector3 TurnTowards(const Engine::Vector3& forward, const Engine::Vector3& to, float maxRadians);
// Faces the actor along a horizontal direction, through its physics body when it has one.
void Face(Provider& hub, Engine::Transform& self, const Engine::Vector3& direction);
// One walking frame towards `point`: turn at rotSpeed x pi rad/s, move the body forward at
// moveSpeed on the ground plane (its vertical velocity stays), MoveRate 1.
void WalkTowards(Provider& hub, Engine::Transform& self, const Engine::Vector3& point, float moveSpeed,
                 float rotSpeed);
// Stops the walk: no horizontal velocity, MoveRate 0.
void Stop(Provider& hub);
// The stage is in play and the enemy is alive.
bool IsActive(const Provider& hub);

}  // namespace EnemyMotion
}  // namespace Frostline::App::Game::Actor
