/*
 * Edits a transform one axis at a time, although the transform itself is read and written in whole
 * vectors. The single-axis methods go through the four private helpers, which read the vector,
 * replace one component and write it back. The Add methods first read the current value and pass
 * on the sum. Position methods come in a world and a local family, while angles and scale are
 * local only.
 */
#pragma once
// One-line edits of a single component of a transform's position, angles or scale.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Frostline::Ext {

struct TransformExtension {
  static void SetPosition(Engine::Transform& t, float x, float y, float z) { t.SetPosition({x, y, z}); }
  static void SetPositionX(Engine::Transform& t, float v) { Set(t, 0, v); }
  static void SetPositionY(Engine::Transform& t, float v) { Set(t, 1, v); }
  static void SetPositionZ(Engine::Transform& t, float v) { Set(t, 2, v); }
  // One write for all three axes, where three single-axis calls would read and write the transform
  // three times.
  static void AddPosition(Engine::Transform& t, float x, float y, float z) { t.SetPosition(t.position() + Engine::Vector3(x, y, z)); }
  // Works in world space, so a turned or scaled parent does not affect the distance moved; the
  // local variants below work in the parent's space.
  static void AddPositionX(Engine::Transform& t, float v) { Set(t, 0, t.position().x + v); }
  static void AddPositionY(Engine::Transform& t, float v) { Set(t, 1, t.position().y + v); }
  static void AddPositionZ(Engine::Transform& t, float v) { Set(t, 2, t.position().z + v); }

  static void SetLocalPosition(Engine::Transform& t, float x, float y, float z) { t.SetLocalPosition({x, y, z}); }
  static void SetLocalPositionX(Engine::Transform& t, float v) { SetLocal(t, 0, v); }
  static void SetLocalPositionY(Engine::Transform& t, float v) { SetLocal(t, 1, v); }
  static void SetLocalPositionZ(Engine::Transform& t, float v) { SetLocal(t, 2, v); }
  static void AddLocalPosition(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalPosition(t.localPosition() + Engine::Vector3(x, y, z));
  }
  static void AddLocalPositionX(Engine::Transform& t, float v) { SetLocal(t, 0, t.localPosition().x + v); }
  static void AddLocalPositionY(Engine::Transform& t, float v) { SetLocal(t, 1, t.localPosition().y + v); }
  static void AddLocalPositionZ(Engine::Transform& t, float v) { SetLocal(t, 2, t.localPosition().z + v); }

  // Replaces the angle rather than turning by it. The other two angles are written back as
  // localEulerAngles() reports them.
  static void SetLocalEulerAngleX(Engine::Transform& t, float v) { SetEuler(t, 0, v); }
  static void SetLocalEulerAngleY(Engine::Transform& t, float v) { SetEuler(t, 1, v); }
  static void SetLocalEulerAngleZ(Engine::Transform& t, float v) { SetEuler(t, 2, v); }

  static void SetScale(Engine::Transform& t, float x, float y, float z) { t.SetLocalScale({x, y, z}); }
  // Uniform scale: the one value goes to all three axes.
  static void SetScale(Engine::Transform& t, float all) { t.SetLocalScale(Engine::Vector3(all)); }
  static void SetScaleX(Engine::Transform& t, float v) { SetScaleAxis(t, 0, v); }
  static void SetScaleY(Engine::Transform& t, float v) { SetScaleAxis(t, 1, v); }
  static void SetScaleZ(Engine::Transform& t, float v) { SetScaleAxis(t, 2, v); }
  // Adds to the scale and does not multiply it: a scale of 2 with 0.5 added becomes 2.5, not 1.
  static void AddScale(Engine::Transform& t, float x, float y, float z) { t.SetLocalScale(t.localScale() + Engine::Vector3(x, y, z)); }
  static void AddScaleX(Engine::Transform& t, float v) { SetScaleAxis(t, 0, t.localScale().x + v); }
  static void AddScaleY(Engine::Transform& t, float v) { SetScaleAxis(t, 1, t.localScale().y + v); }
  static void AddScaleZ(Engine::Transform& t, float v) { SetScaleAxis(t, 2, t.localScale().z + v); }

  // Shows or hides the transform's object.
  static void SetActive(Engine::Transform& t, bool active) { t.gameObject()->SetActive(active); }

 private:
  // The axis is 0 for x, 1 for y and 2 for z, here and in the helpers below; it indexes the vector
  // directly, so no other value may be passed.
  static void Set(Engine::Transform& t, int axis, float v) {
    Engine::Vector3 p = t.position();
    p[axis] = v;
    t.SetPosition(p);
  }
  static void SetLocal(Engine::Transform& t, int axis, float v) {
    Engine::Vector3 p = t.localPosition();
    p[axis] = v;
    t.SetLocalPosition(p);
  }
  static void SetEuler(Engine::Transform& t, int axis, float v) {
    Engine::Vector3 e = t.localEulerAngles();
    e[axis] = v;
    t.SetLocalEulerAngles(e);
  }
  static void SetScaleAxis(Engine::Transform& t, int axis, float v) {
    Engine::Vector3 s = t.localScale();
    s[axis] = v;
    t.SetLocalScale(s);
  }
};

}  // namespace Frostline::Ext
