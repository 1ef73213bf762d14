// The physics components' serialized fields, for prefabs.
#include "engine/assets/Registration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"

// These lists repeat the enumerators by hand, so a value added to one of the enums has to be added
// here as well before serialized data can use its name.
FL_ENUM(Engine::RigidbodyInterpolation, None, Interpolate)
FL_ENUM(Engine::RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ,
        FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)
FL_ENUM(Engine::ConfigurableJointMotion, Locked, Limited, Free)
FL_ENUM(Engine::RigidbodyType2D, Dynamic, Kinematic, Static)
FL_ENUM(Engine::CapsuleDirection2D, Vertical, Horizontal)

namespace Engine {

namespace {

// Colliders keep their state behind setters that reach Bullet / Box2D.
template <class T>
void ColliderFields(TypeBuilder<T>& b) {
  // Shared by the 3D and 2D colliders: T only has to offer enabled, isTrigger and their setters.
  // Reading a prefab calls the setter, so a collider that is already live is updated the same way
  // as by a call from code.
  b.template Property<bool>(
      "enabled", [](const T& c) { return c.enabled(); }, [](T& c, const bool& v) { c.SetEnabled(v); });
  b.template Property<bool>(
      "isTrigger", [](const T& c) { return c.isTrigger(); }, [](T& c, const bool& v) { c.SetIsTrigger(v); });
}

// Callers name T and V, and the accessor types are deduced. The wrapper also spares the generic
// lambdas below from writing b.template Property, which they would need because their builder is
// an auto parameter.
template <class T, class V, class Get, class Set>
void Prop(TypeBuilder<T>& b, const char* name, Get get, Set set) {
  b.template Property<V>(name, get, set);
}

// Flags: one member name, a list of them (["FreezePositionX", "FreezeRotation"]) or the number.
bool ReadConstraints(Rigidbody& body, const Json& j, ReadContext& ctx) {
  // Starting from None makes an empty list mean no constraints at all.
  RigidbodyConstraints out = RigidbodyConstraints::None;
  if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      // Puts the element's index on the field path for as long as that element is being read.
      FieldPathScope scope(ctx, detail::IndexSuffix(i));
      RigidbodyConstraints one{};
      // A bad element ends the read before SetConstraints is reached, so the body keeps the
      // constraints it had instead of taking half a list.
      if (!FieldCodec<RigidbodyConstraints>::Read(j[i], one, ctx)) return false;
      // FreezePositionX with FreezeRotation gives 2 | 112 = 114. Naming a flag twice, or naming
      // one that a combined value already holds, changes nothing.
      out = out | one;
    }
  } else if (!FieldCodec<RigidbodyConstraints>::Read(j, out, ctx)) {
    return false;
  }
  // Applied once with the finished set, so the body never sees the intermediate combinations.
  body.SetConstraints(out);
  return true;
}

// Describes each component type under the name that prefabs use for it. The strings are the keys
// of the stored data, so they must stay as they are even if a C++ member is renamed. The return
// value exists only so that a static initializer can call this.
bool Register() {
  RegisterComponent<BoxCollider>("BoxCollider", [](auto& b, TypeInfo&) {
    ColliderFields(b);
    Prop<BoxCollider, Vector3>(
        b, "center", [](const BoxCollider& c) { return c.center(); },
        [](BoxCollider& c, const Vector3& v) { c.SetCenter(v); });
    Prop<BoxCollider, Vector3>(
        b, "size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, const Vector3& v) { c.SetSize(v); });
  });
  RegisterComponent<SphereCollider>("SphereCollider", [](auto& b, TypeInfo&) {
    ColliderFields(b);
    Prop<SphereCollider, Vector3>(
        b, "center", [](const SphereCollider& c) { return c.center(); },
        [](SphereCollider& c, const Vector3& v) { c.SetCenter(v); });
    Prop<SphereCollider, float>(
        b, "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, const float& v) { c.SetRadius(v); });
  });
  RegisterComponent<CapsuleCollider>("CapsuleCollider", [](auto& b, TypeInfo&) {
    ColliderFields(b);
    Prop<CapsuleCollider, Vector3>(
        b, "center", [](const CapsuleCollider& c) { return c.center(); },
        [](CapsuleCollider& c, const Vector3& v) { c.SetCenter(v); });
    Prop<CapsuleCollider, float>(
        b, "radius", [](const CapsuleCollider& c) { return c.radius(); },
        [](CapsuleCollider& c, const float& v) { c.SetRadius(v); });
    Prop<CapsuleCollider, float>(
        b, "height", [](const CapsuleCollider& c) { return c.height(); },
        [](CapsuleCollider& c, const float& v) { c.SetHeight(v); });
    // The 3D capsule's direction is a plain int, so it is stored as a number, unlike the 2D
    // capsule further down, whose direction is an enum with named members.
    Prop<CapsuleCollider, int>(
        b, "direction", [](const CapsuleCollider& c) { return c.direction(); },
        [](CapsuleCollider& c, const int& v) { c.SetDirection(v); });
  });
  RegisterComponent<Rigidbody>("Rigidbody", [](auto& b, TypeInfo& info) {
    // The values of a Rigidbody go through its accessors as well, because its data members are not
    // open to direct registration like those of the joint below.
    Prop<Rigidbody, float>(
        b, "mass", [](const Rigidbody& r) { return r.mass(); },
        [](Rigidbody& r, const float& v) { r.SetMass(v); });
    Prop<Rigidbody, float>(
        b, "drag", [](const Rigidbody& r) { return r.drag(); },
        [](Rigidbody& r, const float& v) { r.SetDrag(v); });
    Prop<Rigidbody, float>(
        b, "angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
        [](Rigidbody& r, const float& v) { r.SetAngularDrag(v); });
    Prop<Rigidbody, bool>(
        b, "useGravity", [](const Rigidbody& r) { return r.useGravity(); },
        [](Rigidbody& r, const bool& v) { r.SetUseGravity(v); });
    Prop<Rigidbody, bool>(
        b, "cosmetic", [](const Rigidbody& r) { return r.cosmetic(); },
        [](Rigidbody& r, const bool& v) { r.SetCosmetic(v); });
    Prop<Rigidbody, bool>(
        b, "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
        [](Rigidbody& r, const bool& v) { r.SetIsKinematic(v); });
    Prop<Rigidbody, RigidbodyInterpolation>(
        b, "interpolation", [](const Rigidbody& r) { return r.interpolation(); },
        [](Rigidbody& r, const RigidbodyInterpolation& v) { r.SetInterpolation(v); });
    // Constraints need their own reader because a list of flags is accepted as well as a single
    // value. The writer passes the combined value to the enum codec without splitting it into a
    // list. This is the one field here that needs the TypeInfo argument.
    AddCustomField<Rigidbody>(info, "constraints", ReadConstraints,
                              [](const Rigidbody& r, const WriteContext& w) {
                                return FieldCodec<RigidbodyConstraints>::Write(r.constraints(), w);
                              });
  });
  RegisterComponent<ConfigurableJoint>("ConfigurableJoint", [](auto& b, TypeInfo&) {
    // The joint's fields are public data, so they are registered by member pointer and written
    // directly, without a Rebuild() call. That is enough for a joint being loaded, since it starts
    // dirty and its fields are read when the constraint is built. Code that writes them on a live
    // joint must call Rebuild() itself.
    b.Field("connectedBody", &ConfigurableJoint::connectedBody);
    b.Field("anchor", &ConfigurableJoint::anchor);
    b.Field("xMotion", &ConfigurableJoint::xMotion);
    b.Field("yMotion", &ConfigurableJoint::yMotion);
    b.Field("zMotion", &ConfigurableJoint::zMotion);
    b.Field("angularXMotion", &ConfigurableJoint::angularXMotion);
    b.Field("angularYMotion", &ConfigurableJoint::angularYMotion);
    b.Field("angularZMotion", &ConfigurableJoint::angularZMotion);
    b.Field("linearLimit", &ConfigurableJoint::linearLimit);
    b.Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit);
    b.Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit);
    // Stored as given, even above 89 degrees; the cap is applied when the constraint is built, so
    // a written prefab keeps the original number.
    b.Field("angularYLimit", &ConfigurableJoint::angularYLimit);
    b.Field("angularZLimit", &ConfigurableJoint::angularZLimit);
    b.Field("linearSpring", &ConfigurableJoint::linearSpring);
    b.Field("linearDamper", &ConfigurableJoint::linearDamper);
    b.Field("angularSpring", &ConfigurableJoint::angularSpring);
    b.Field("angularDamper", &ConfigurableJoint::angularDamper);
  });
  RegisterComponent<BoxCollider2D>("BoxCollider2D", [](auto& b, TypeInfo&) {
    ColliderFields(b);
    Prop<BoxCollider2D, Vector2>(
        b, "offset", [](const BoxCollider2D& c) { return c.offset(); },
        [](BoxCollider2D& c, const Vector2& v) { c.SetOffset(v); });
    Prop<BoxCollider2D, Vector2>(
        b, "size", [](const BoxCollider2D& c) { return c.size(); },
        [](BoxCollider2D& c, const Vector2& v) { c.SetSize(v); });
  });
  RegisterComponent<CapsuleCollider2D>("CapsuleCollider2D", [](auto& b, TypeInfo&) {
    ColliderFields(b);
    Prop<CapsuleCollider2D, Vector2>(
        b, "offset", [](const CapsuleCollider2D& c) { return c.offset(); },
        [](CapsuleCollider2D& c, const Vector2& v) { c.SetOffset(v); });
    Prop<CapsuleCollider2D, Vector2>(
        b, "size", [](const CapsuleCollider2D& c) { return c.size(); },
        [](CapsuleCollider2D& c, const Vector2& v) { c.SetSize(v); });
    // Read and written through the enum codec, using the names Vertical and Horizontal listed at
    // the top.
    Prop<CapsuleCollider2D, CapsuleDirection2D>(
        b, "direction", [](const CapsuleCollider2D& c) { return c.direction(); },
        [](CapsuleCollider2D& c, const CapsuleDirection2D& v) { c.SetDirection(v); });
  });
  RegisterComponent<CircleCollider2D>("CircleCollider2D", [](auto& b, TypeInfo&) {
    ColliderFields(b);
    Prop<CircleCollider2D, Vector2>(
        b, "offset", [](const CircleCollider2D& c) { return c.offset(); },
        [](CircleCollider2D& c, const Vector2& v) { c.SetOffset(v); });
    Prop<CircleCollider2D, float>(
        b, "radius", [](const CircleCollider2D& c) { return c.radius(); },
        [](CircleCollider2D& c, const float& v) { c.SetRadius(v); });
  });
  RegisterComponent<Rigidbody2D>("Rigidbody2D", [](auto& b, TypeInfo&) {
    Prop<Rigidbody2D, RigidbodyType2D>(
        b, "bodyType", [](const Rigidbody2D& r) { return r.bodyType(); },
        [](Rigidbody2D& r, const RigidbodyType2D& v) { r.SetBodyType(v); });
    Prop<Rigidbody2D, float>(
        b, "mass", [](const Rigidbody2D& r) { return r.mass(); },
        [](Rigidbody2D& r, const float& v) { r.SetMass(v); });
    Prop<Rigidbody2D, float>(
        b, "gravityScale", [](const Rigidbody2D& r) { return r.gravityScale(); },
        [](Rigidbody2D& r, const float& v) { r.SetGravityScale(v); });
    Prop<Rigidbody2D, float>(
        b, "drag", [](const Rigidbody2D& r) { return r.drag(); },
        [](Rigidbody2D& r, const float& v) { r.SetDrag(v); });
    Prop<Rigidbody2D, float>(
        b, "angularDrag", [](const Rigidbody2D& r) { return r.angularDrag(); },
        [](Rigidbody2D& r, const float& v) { r.SetAngularDrag(v); });
    // In 2D there is a single rotation axis, so one bool does the work that the constraints flags
    // do for the 3D body.
    Prop<Rigidbody2D, bool>(
        b, "freezeRotation", [](const Rigidbody2D& r) { return r.freezeRotation(); },
        [](Rigidbody2D& r, const bool& v) { r.SetFreezeRotation(v); });
  });
  return true;
}

// Registration runs during static initialization, before main. Everything in this file has
// internal linkage, so no other code refers to it, and a linker that takes it from a static
// library may leave it out unless told to keep the whole archive.
[[maybe_unused]] const bool registered = Register();

}  // namespace

}  // namespace Engine
