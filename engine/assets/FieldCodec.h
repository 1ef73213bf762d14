#pragma once
// How each field type is read from and written to content JSON.
// Built in: bool, integers, float, double, std::string, enums (by name or value), Vector2/3/4,
// Vector2Int, Quaternion (Euler degrees), Color, LayerMask, records that declare fields,
// std::vector and std::array of these, references to objects and components of the same file
// (Ref<T> or T*), and asset references by key (std::shared_ptr<T>).
// Other modules add leaf types at run time with FieldTypes::Register<T> (AnimationCurve does).

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {

using Json = nlohmann::json;

class ContentStore;
class DataAsset;
struct TypeInfo;
template <class T>
class TypeBuilder;
template <class T>
const TypeInfo& TypeInfoOf();

// Where a value is being read: for error messages, object references and asset loads.
struct ReadContext {
  ContentErrors* errors = nullptr;
  std::string_view file;
  std::string_view objectPath;
  std::string field;                                // grows with nesting: "Money._Data[2].Name"
  const std::vector<GameObject*>* nodes = nullptr;  // the instantiated objects, by node id
  ContentStore* store = nullptr;
  // Reports an error at the current field; returns false so codecs can `return ctx.Fail(...)`.
  bool Fail(std::string message) const;
};

// Appends to the field path for the duration of a nested read.
class FieldPathScope {
 public:
  FieldPathScope(ReadContext& ctx, std::string_view suffix) : ctx_(ctx), size_(ctx.field.size()) {
    ctx.field += suffix;
  }
  ~FieldPathScope() { ctx_.field.resize(size_); }
  FieldPathScope(const FieldPathScope&) = delete;
  FieldPathScope& operator=(const FieldPathScope&) = delete;

 private:
  ReadContext& ctx_;
  size_t size_;
};

struct WriteContext {
  const GameObject* root = nullptr;  // object references are written as paths from this root
  ContentStore* store = nullptr;     // asset references are written as their keys
};

// Leaf field types added by other modules.
class FieldTypes {
 public:
  using ReadFn = std::function<bool(const Json&, void*, ReadContext&)>;
  using WriteFn = std::function<Json(const void*, const WriteContext&)>;
  struct Entry {
    ReadFn read;
    WriteFn write;
  };
  static void Register(std::type_index type, ReadFn read, WriteFn write);
  template <class T>
  static bool Register(std::function<bool(const Json&, T&, ReadContext&)> read,
                       std::function<Json(const T&, const WriteContext&)> write) {
    Register(
        std::type_index(typeid(T)),
        [read](const Json& j, void* p, ReadContext& c) { return read(j, *static_cast<T*>(p), c); },
        [write](const void* p, const WriteContext& w) { return write(*static_cast<const T*>(p), w); });
    return true;
  }
  static const Entry* Find(std::type_index type);
};

// Which cached kind an asset type is loaded as (data assets share one loader). Other modules may
// specialise this for families of their own.
template <class T>
struct AssetKindOf {
  using type = std::conditional_t<std::is_base_of_v<DataAsset, T>, DataAsset, T>;
};

namespace detail {
std::shared_ptr<void> LoadAssetForField(ReadContext& ctx, const std::string& key, std::type_index kind);
std::string AssetKeyForField(const WriteContext& ctx, const void* asset);
// Path of `go` from the write root ("Root/Child"), empty when it is outside.
std::string ObjectPathForField(const WriteContext& ctx, const GameObject* go);
bool ReadRecord(const TypeInfo& info, void* obj, const Json& j, ReadContext& ctx);
Json WriteRecord(const TypeInfo& info, const void* obj, const WriteContext& ctx);
const char* JsonKind(const Json& j);
// j.dump() out of line: the codecs below need it only for messages, and every file that registers
// a type would otherwise compile the whole JSON writer.
std::string Dump(const Json& j);
std::string IndexSuffix(size_t i);  // "[i]"
// A type as content names it when registered, else its readable C++ name.
std::string TypeName(const std::type_info& type);
// Joins message parts out of line (keeps the codecs small, and clear of GCC's -Wrestrict noise).
std::string Cat(std::initializer_list<std::string_view> parts);
template <class T>
concept HasFields = requires(TypeBuilder<T>& b) {
  T::DeclareFields(b);
};
template <class T>
concept ObjectLike = std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T> ||
    (std::is_class_v<T>&& std::is_polymorphic_v<T> && !std::is_base_of_v<DataAsset, T>);
bool ReadNodeRef(const Json& j, ReadContext& ctx, GameObject*& out);
template <class T>
T* ResolveOnObject(GameObject* go) {
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return go;
  } else if constexpr (std::is_base_of_v<Transform, T>) {
    return dynamic_cast<T*>(go->transform());
  } else {
    return go->GetComponent<T>();
  }
}
template <class T>
const GameObject* OwnerOf(const T* p) {
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    return p;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    return p->gameObject();
  } else {
    const auto* c = dynamic_cast<const Component*>(p);
    return c ? c->gameObject() : nullptr;
  }
}
}  // namespace detail

// Primary template: a leaf type registered at run time.
template <class T, class Enable = void>
struct FieldCodec {
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (const auto* e = FieldTypes::Find(std::type_index(typeid(T)))) return e->read(j, &out, ctx);
    return ctx.Fail(detail::Cat({"field type '", detail::TypeName(typeid(T)), "' is not registered"}));
  }
  static Json Write(const T& v, const WriteContext& ctx) {
    if (const auto* e = FieldTypes::Find(std::type_index(typeid(T)))) return e->write(&v, ctx);
    return nullptr;
  }
};

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail(detail::Cat({"expected true or false, got ", detail::JsonKind(j)}));
    out = j.get<bool>();
    return true;
  }
  static Json Write(bool v, const WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (j.is_number_unsigned()) {
      const uint64_t v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return OutOfRange(j, ctx);
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_integer()) {
      const int64_t v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0) return OutOfRange(j, ctx);
        if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
          return OutOfRange(j, ctx);
      } else {
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max()))
          return OutOfRange(j, ctx);
      }
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (std::floor(d) != d) return ctx.Fail(detail::Cat({"expected an integer, got ", detail::Dump(j)}));
      if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
          d > static_cast<double>(std::numeric_limits<T>::max()))
        return OutOfRange(j, ctx);
      out = static_cast<T>(d);
      return true;
    }
    return ctx.Fail(detail::Cat({"expected an integer, got ", detail::JsonKind(j)}));
  }
  static Json Write(T v, const WriteContext&) { return v; }

 private:
  static bool OutOfRange(const Json& j, ReadContext& ctx) {
    return ctx.Fail(detail::Cat({detail::Dump(j), " is out of range for a ", std::to_string(sizeof(T) * 8),
                                 "-bit ", std::is_signed_v<T> ? "signed" : "unsigned", " integer"}));
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail(detail::Cat({"expected a number, got ", detail::JsonKind(j)}));
    out = static_cast<T>(j.get<double>());
    return true;
  }
  static Json Write(T v, const WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail(detail::Cat({"expected a string, got ", detail::JsonKind(j)}));
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, const WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static bool Read(const Json& j, E& out, ReadContext& ctx) {
    const EnumInfo* info = EnumRegistry::Find(std::type_index(typeid(E)));
    if (j.is_string()) {
      int64_t v = 0;
      if (!info)
        return ctx.Fail(
            detail::Cat({"enum '", detail::TypeName(typeid(E)), "' has no member names registered"}));
      if (!info->ValueOf(j.get<std::string>(), v)) {
        std::string names;
        for (const auto& m : info->members) {
          if (!names.empty()) names += ", ";
          names += m.first;
        }
        return ctx.Fail(
            detail::Cat({"'", j.get<std::string>(), "' is not a member of ", info->name, " (", names, ")"}));
      }
      out = static_cast<E>(v);
      return true;
    }
    U v{};
    if (!FieldCodec<U>::Read(j, v, ctx)) return false;
    out = static_cast<E>(v);
    return true;
  }
  static Json Write(E v, const WriteContext&) {
    if (const EnumInfo* info = EnumRegistry::Find(std::type_index(typeid(E)))) {
      if (const std::string* n = info->NameOf(static_cast<int64_t>(v))) return *n;
    }
    return static_cast<int64_t>(v);
  }
};

namespace detail {
// Reads N numbers from an array or from an object with the given member names.
bool ReadFloats(const Json& j, float* out, int n, const char* const* names, ReadContext& ctx);
}  // namespace detail

template <glm::length_t N, class T, glm::qualifier Q>
struct FieldCodec<glm::vec<N, T, Q>> {
  using V = glm::vec<N, T, Q>;
  static bool Read(const Json& j, V& out, ReadContext& ctx) {
    static const char* const names[] = {"x", "y", "z", "w"};
    float f[4] = {0, 0, 0, 0};
    if (!detail::ReadFloats(j, f, N, names, ctx)) return false;
    for (int i = 0; i < N; ++i) {
      if constexpr (std::is_integral_v<T>) {
        if (std::floor(f[i]) != f[i])
          return ctx.Fail(detail::Cat({"expected integers, got ", detail::Dump(j)}));
      }
      out[i] = static_cast<T>(f[i]);
    }
    return true;
  }
  static Json Write(const V& v, const WriteContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

// Rotations are written as Euler angles in degrees (z, then x, then y).
template <>
struct FieldCodec<Quaternion> {
  static bool Read(const Json& j, Quaternion& out, ReadContext& ctx);
  static Json Write(const Quaternion& q, const WriteContext&);
};

// [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& out, ReadContext& ctx);
  static Json Write(const Color& c, const WriteContext&);
};

// A list of layer names, or the mask as an integer.
template <>
struct FieldCodec<LayerMask> {
  static bool Read(const Json& j, LayerMask& out, ReadContext& ctx);
  static Json Write(const LayerMask& m, const WriteContext&);
};

template <class T>
struct FieldCodec<T, std::enable_if_t<detail::HasFields<T>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    return detail::ReadRecord(TypeInfoOf<T>(), &out, j, ctx);
  }
  static Json Write(const T& v, const WriteContext& ctx) {
    return detail::WriteRecord(TypeInfoOf<T>(), &v, ctx);
  }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
  static bool Read(const Json& j, std::vector<T, A>& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail(detail::Cat({"expected a list, got ", detail::JsonKind(j)}));
    out.clear();
    out.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      FieldPathScope scope(ctx, detail::IndexSuffix(i));
      T item{};
      ok = FieldCodec<T>::Read(j[i], item, ctx) && ok;
      out[i] = std::move(item);
    }
    return ok;
  }
  static Json Write(const std::vector<T, A>& v, const WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& item : v) a.push_back(FieldCodec<T>::Write(item, ctx));
    return a;
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Read(const Json& j, std::array<T, N>& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail(detail::Cat({"expected a list, got ", detail::JsonKind(j)}));
    if (j.size() != N) {
      return ctx.Fail(
          detail::Cat({"expected ", std::to_string(N), " elements, got ", std::to_string(j.size())}));
    }
    bool ok = true;
    for (size_t i = 0; i < N; ++i) {
      FieldPathScope scope(ctx, detail::IndexSuffix(i));
      ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
    }
    return ok;
  }
  static Json Write(const std::array<T, N>& v, const WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& item : v) a.push_back(FieldCodec<T>::Write(item, ctx));
    return a;
  }
};

// References to objects of the same file: {"Ref": "Root/Child"} in content.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<detail::ObjectLike<T>>> {
  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    GameObject* go = nullptr;
    if (!detail::ReadNodeRef(j, ctx, go)) return false;
    out.Reset(nullptr);
    if (!go) return true;
    T* target = detail::ResolveOnObject<T>(go);
    if (!target)
      return ctx.Fail(detail::Cat(
          {"object '", go->name(), "' has no ", detail::TypeName(typeid(T)), " for this reference"}));
    out.Reset(target);
    return true;
  }
  static Json Write(const Ref<T>& r, const WriteContext& ctx) { return WritePtr(r.Get(), ctx); }
  static Json WritePtr(const T* p, const WriteContext& ctx) {
    const GameObject* go = detail::OwnerOf<T>(p);
    if (!go) return nullptr;
    std::string path = detail::ObjectPathForField(ctx, go);
    if (path.empty()) return nullptr;
    return Json{{"Ref", path}};
  }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<detail::ObjectLike<T>>> {
  static bool Read(const Json& j, T*& out, ReadContext& ctx) {
    Ref<T> r;
    if (!FieldCodec<Ref<T>>::Read(j, r, ctx)) return false;
    out = r.Get();
    return true;
  }
  static Json Write(T* p, const WriteContext& ctx) { return FieldCodec<Ref<T>>::WritePtr(p, ctx); }
};

// References to assets by key: templates (Prefab), data assets, materials, textures, ...
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  using Plain = std::remove_const_t<T>;
  using Kind = typename AssetKindOf<Plain>::type;
  static bool Read(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    if (!j.is_string()) return ctx.Fail(detail::Cat({"expected an asset key, got ", detail::JsonKind(j)}));
    std::shared_ptr<void> raw =
        detail::LoadAssetForField(ctx, j.get<std::string>(), std::type_index(typeid(Kind)));
    if (!raw) return false;
    std::shared_ptr<Kind> kind = std::static_pointer_cast<Kind>(raw);
    if constexpr (std::is_same_v<Kind, Plain>) {
      out = kind;
    } else {
      auto typed = std::dynamic_pointer_cast<Plain>(kind);
      if (!typed)
        return ctx.Fail(
            detail::Cat({"asset '", j.get<std::string>(), "' is not a ", detail::TypeName(typeid(Plain))}));
      out = typed;
    }
    return true;
  }
  static Json Write(const std::shared_ptr<T>& p, const WriteContext& ctx) {
    if (!p) return nullptr;
    const Kind* k = p.get();
    std::string key = detail::AssetKeyForField(ctx, k);
    if (key.empty()) return nullptr;
    return key;
  }
};

}  // namespace Engine
