/*
 * Converts vectors and quaternions between the engine and Bullet component by component, with no
 * change of axes or units.
 */
#pragma once
// Conversions between engine math and Bullet (internal to the physics module).

#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
// The casts are needed when Bullet is built with double scalars.
inline Vector3 FromBt(const btVector3& v) {
  return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// The engine's constructor takes w first, Bullet's takes it last.
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                    static_cast<float>(q.z()));
}
inline Vector3 Abs(const Vector3& v) { return Vector3(std::abs(v.x), std::abs(v.y), std::abs(v.z)); }

}  // namespace Engine::PhysicsDetail
