/*
 * Moves a body by way of its object's transform, while velocity is set on the body itself. The
 * single-axis position edits all pass through the private Set, which copies the position, changes
 * one component and writes it back.
 */
#pragma once
// One-line edits of a rigid body's position and horizontal velocity.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Frostline::Ext {

struct RigidbodyExtension {
  static void SetPosition(Engine::Rigidbody& b, float x, float y, float z) { b.transform()->SetPosition({x, y, z}); }
  static void SetPositionX(Engine::Rigidbody& b, float v) { Set(b, 0, v); }
  static void SetPositionY(Engine::Rigidbody& b, float v) { Set(b, 1, v); }
  static void SetPositionZ(Engine::Rigidbody& b, float v) { Set(b, 2, v); }
  static void AddPosition(Engine::Rigidbody& b, float x, float y, float z) {
    b.transform()->SetPosition(b.transform()->position() + Engine::Vector3(x, y, z));
  }
  // Set takes an absolute value, so the sum is made here: from x = 2, a v of 3 writes 5.
  static void AddPositionX(Engine::Rigidbody& b, float v) { Set(b, 0, b.transform()->position().x + v); }
  static void AddPositionY(Engine::Rigidbody& b, float v) { Set(b, 1, b.transform()->position().y + v); }
  static void AddPositionZ(Engine::Rigidbody& b, float v) { Set(b, 2, b.transform()->position().z + v); }
  static void SetActive(Engine::Rigidbody& b, bool active) { b.gameObject()->SetActive(active); }
  // Keeps the vertical velocity (a fall goes on).
  static void SetVelocityXZ(Engine::Rigidbody& b, float x, float z) { b.SetVelocity({x, b.velocity().y, z}); }

 private:
  // The axis is 0 for x, 1 for y and 2 for z, and is not range-checked.
  static void Set(Engine::Rigidbody& b, int axis, float v) {
    Engine::Vector3 p = b.transform()->position();
    p[axis] = v;
    b.transform()->SetPosition(p);
  }
};

}  // namespace Frostline::Ext
