#pragma once
// Reflection of one class: its serialized fields by name, and for registered types how to create
// one. A class lists its fields once, inside the class:
//
//   class Money : public GimmickBase {
//     FL_FIELDS_BASE(GimmickBase, _Pos, _Pose, _DataGame)   // or FL_FIELDS(...) with no base fields
//     ...
//   };
//
// and registers its content name once, at namespace scope in its .cpp:
// FL_TYPE(Frostline::App::Game::Gimmick::Money) The field macros leave the class's access at `public:`.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/ForEach.h"

namespace Engine {

class Component;
class DataAsset;

struct FieldInfo {
  std::string name;
  std::function<bool(void* obj, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* obj, const WriteContext& ctx)> write;
};

enum class TypeKind { Record, Component, DataAsset };

struct TypeInfo {
  std::string name;  // content name; empty for records that are never named in content
  TypeKind kind = TypeKind::Record;
  std::type_index type = std::type_index(typeid(void));
  std::vector<FieldInfo> fields;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::shared_ptr<DataAsset>()> createDataAsset;
  // The object as this type, for reading its fields (nullptr when it is not one).
  std::function<void*(Component*)> castComponent;
  std::function<void*(DataAsset*)> castDataAsset;
  // Set for components that have an enabled switch of their own (SetEnabled(bool)).
  std::function<void(Component&, bool)> setEnabled;

  // Out of line: each file that registers a type would otherwise compile its own copies.
  TypeInfo();
  TypeInfo(const TypeInfo&);
  TypeInfo(TypeInfo&&) noexcept;
  TypeInfo& operator=(const TypeInfo&);
  TypeInfo& operator=(TypeInfo&&) noexcept;
  ~TypeInfo();

  const FieldInfo* FindField(std::string_view field) const;
  // Adds a field; a derived class may redeclare a base field, and the newest declaration wins.
  void AddField(FieldInfo field);
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A data member; C may be T or a base of T.
  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    info_.AddField(FieldInfo{std::move(name),
                             [member](void* o, const Json& j, ReadContext& ctx) {
                               return FieldCodec<M>::Read(j, static_cast<T*>(o)->*member, ctx);
                             },
                             [member](const void* o, const WriteContext& ctx) {
                               return FieldCodec<M>::Write(static_cast<const T*>(o)->*member, ctx);
                             }});
    return *this;
  }
  // A value reached through a getter and a setter (engine classes with private state).
  template <class V, class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set) {
    info_.AddField(FieldInfo{std::move(name),
                             [get, set](void* o, const Json& j, ReadContext& ctx) {
                               V v = get(*static_cast<const T*>(o));
                               if (!FieldCodec<V>::Read(j, v, ctx)) return false;
                               set(*static_cast<T*>(o), v);
                               return true;
                             },
                             [get](const void* o, const WriteContext& ctx) {
                               return FieldCodec<V>::Write(get(*static_cast<const T*>(o)), ctx);
                             }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
template <class T>
TypeInfo BuildTypeInfo() {
  TypeInfo info;
  info.type = std::type_index(typeid(T));
  if constexpr (HasFields<T>) {
    TypeBuilder<T> b(info);
    T::DeclareFields(b);
  }
  return info;
}
}  // namespace detail

// Field table of T, built on first use.
template <class T>
const TypeInfo& TypeInfoOf() {
  static const TypeInfo info = detail::BuildTypeInfo<T>();
  return info;
}

}  // namespace Engine

#define FL_DETAIL_FIELD(f) flFields.Field(#f, &FlSelf::f);
// Declares the serialized fields of a class, by member name.
#define FL_FIELDS(...)                                                 \
 public:                                                               \
  template <class FlSelf>                                              \
  static void DeclareFields(::Engine::TypeBuilder<FlSelf>& flFields) { \
    (void)flFields;                                                    \
    FL_FOR_EACH(FL_DETAIL_FIELD, __VA_ARGS__)                          \
  }
// The same, after the fields of a base class that declares its own.
#define FL_FIELDS_BASE(Base, ...)                                      \
 public:                                                               \
  template <class FlSelf>                                              \
  static void DeclareFields(::Engine::TypeBuilder<FlSelf>& flFields) { \
    Base::DeclareFields(flFields);                                     \
    FL_FOR_EACH(FL_DETAIL_FIELD, __VA_ARGS__)                          \
  }
