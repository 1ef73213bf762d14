#pragma once
// Helpers for modules that register their types by hand (engine classes that keep their headers
// free of the asset layer): a component with a field table built in a .cpp, a plain record used
// as a field (a leaf field type with its own table), and a field with its own read and write.
//
//   const bool registered = RegisterComponent<BoxCollider>("BoxCollider", [](auto& b, TypeInfo&) {
//     b.template Property<Vector3>("size", [](const BoxCollider& c) { return c.size(); },
//                                  [](BoxCollider& c, const Vector3& v) { c.SetSize(v); });
//   });

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeInfo.h"
#include "engine/assets/TypeRegistry.h"

namespace Engine {

// Registers component (or data asset) T under `name`; `declare(TypeBuilder<T>&, TypeInfo&)` adds
// its fields.
template <class T, class Declare>
bool RegisterComponent(std::string name, Declare declare) {
  auto info = TypeRegistry::Make<T>(std::move(name));
  TypeBuilder<T> b(*info);
  declare(b, *info);
  return TypeRegistry::Add(std::move(info));
}

// Registers record type R as a field type read and written through the table `declare` builds
// (members named in the JSON object are set; the rest keep their values).
template <class R, class Declare>
bool RegisterRecord(std::string name, Declare declare) {
  static TypeInfo info;
  info.name = std::move(name);
  info.type = std::type_index(typeid(R));
  TypeBuilder<R> b(info);
  declare(b, info);
  return FieldTypes::Register<R>(
      [](const Json& j, R& out, ReadContext& ctx) { return detail::ReadRecord(info, &out, j, ctx); },
      [](const R& v, const WriteContext& ctx) { return detail::WriteRecord(info, &v, ctx); });
}

// A field with its own reader and writer (keys resolved by custom rules, values with checks).
template <class T, class Read, class Write>
void AddCustomField(TypeInfo& info, std::string name, Read read, Write write) {
  info.fields.push_back(FieldInfo{
      std::move(name),
      [read](void* o, const Json& j, ReadContext& ctx) { return read(*static_cast<T*>(o), j, ctx); },
      [write](const void* o, const WriteContext& ctx) { return write(*static_cast<const T*>(o), ctx); }});
}

// An optional member: written as its value or null, read as the value's type.
template <class T, class V>
void AddOptionalField(TypeInfo& info, std::string name, std::optional<V> T::*member) {
  AddCustomField<T>(
      info, std::move(name),
      [member](T& obj, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
          (obj.*member).reset();
          return true;
        }
        V v{};
        if (!FieldCodec<V>::Read(j, v, ctx)) return false;
        obj.*member = v;
        return true;
      },
      [member](const T& obj, const WriteContext& ctx) {
        return (obj.*member) ? FieldCodec<V>::Write(*(obj.*member), ctx) : Json(nullptr);
      });
}

}  // namespace Engine
