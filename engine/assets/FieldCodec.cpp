/*
 * Reads and writes the field types too large for the header, and holds the shared helpers behind
 * its templates. ReadRecord walks a JSON object, finds each field's description and calls its
 * reader, which may come back here for nested records. All of them share one ReadContext, whose
 * field path grows and shrinks with the nesting, so Fail can report the exact place. WriteRecord
 * goes the other way and visits the declared fields.
 */
#include "engine/assets/FieldCodec.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/assets/TypeInfo.h"
#include "engine/assets/TypeRegistry.h"

namespace Engine {

// Without an error list the message is dropped, but the read still counts as failed.
bool ReadContext::Fail(std::string message) const {
  if (errors) errors->Add(file, objectPath, field, std::move(message));
  return false;
}

namespace {
// Created on first use, so other modules can register types from their own static initializers.
std::map<std::type_index, FieldTypes::Entry>& Leaves() {
  static std::map<std::type_index, FieldTypes::Entry> m;
  return m;
}
}  // namespace

void FieldTypes::Register(std::type_index type, ReadFn read, WriteFn write) {
  Leaves()[type] = Entry{std::move(read), std::move(write)};
}

const FieldTypes::Entry* FieldTypes::Find(std::type_index type) {
  auto& m = Leaves();
  auto it = m.find(type);
  return it == m.end() ? nullptr : &it->second;
}

namespace detail {

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}

std::string TypeName(const std::type_info& type) {
  if (const TypeInfo* info = TypeRegistry::Find(std::type_index(type)); info && !info->name.empty())
    return info->name;
  int status = 0;
  // The returned buffer is allocated with malloc and must be freed here; it is copied into a
  // string first, and freeing null is harmless if the call failed.
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return out;
}

std::string IndexSuffix(size_t i) {
  std::string s = "[";
  s += std::to_string(i);
  s += ']';
  return s;
}

std::string Dump(const Json& j) { return j.dump(); }

const char* JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    default:
      return "an unsupported value";
  }
}

// An array must have exactly n numbers, while an object may leave components out, and those keep
// what the caller put in out. A failure can leave out half written, so the codecs pass a local
// array and copy it only on success.
bool ReadFloats(const Json& j, float* out, int n, const char* const* names, ReadContext& ctx) {
  if (j.is_array()) {
    if (static_cast<int>(j.size()) != n) {
      return ctx.Fail("expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size()));
    }
    for (int i = 0; i < n; ++i) {
      if (!j[i].is_number()) return ctx.Fail("expected " + std::to_string(n) + " numbers, got " + j.dump());
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      int index = -1;
      for (int i = 0; i < n; ++i) {
        // Only the first n names count, so "z" is an unknown component for a two-part vector even
        // though the name table holds it.
        if (it.key() == names[i]) index = i;
      }
      if (index < 0) return ctx.Fail("unknown component '" + it.key() + "'");
      if (!it->is_number()) return ctx.Fail("expected a number for '" + it.key() + "'");
      out[index] = it->get<float>();
    }
    return true;
  }
  return ctx.Fail("expected " + std::to_string(n) + " numbers, got " + JsonKind(j));
}

// Carries on after a bad field so that one pass reports them all. Fields missing from the JSON
// keep the value the object already had.
bool ReadRecord(const TypeInfo& info, void* obj, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail(std::string("expected an object, got ") + JsonKind(j));
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    FieldPathScope scope(ctx, "." + it.key());
    const FieldInfo* f = info.FindField(it.key());
    if (!f) {
      ok = ctx.Fail("unknown field '" + it.key() + "'") && ok;
      continue;
    }
    // The read stands left of "&& ok" on purpose: the other way round, the first failure would
    // skip reading every later field.
    ok = f->read(obj, *it, ctx) && ok;
  }
  return ok;
}

Json WriteRecord(const TypeInfo& info, const void* obj, const WriteContext& ctx) {
  Json out = Json::object();
  for (const auto& f : info.fields) out[f.name] = f.write(obj, ctx);
  return out;
}

// By the time fields are read, a reference must be an index into the instantiated objects, written
// under "$node". A "Ref" path still found here means no such objects belong to this read, and is
// refused. Null is a valid empty reference.
bool ReadNodeRef(const Json& j, ReadContext& ctx, GameObject*& out) {
  out = nullptr;
  if (j.is_null()) return true;
  if (j.is_object() && j.contains("$node") && j["$node"].is_number_integer()) {
    const int64_t id = j["$node"].get<int64_t>();
    // With three objects the valid ids are 0 to 2, so 3 fails here instead of reading past the
    // list.
    if (!ctx.nodes || id < 0 || id >= static_cast<int64_t>(ctx.nodes->size())) {
      return ctx.Fail("object reference outside the instantiated file");
    }
    out = (*ctx.nodes)[static_cast<size_t>(id)];
    return true;
  }
  if (j.is_object() && j.contains("Ref")) {
    return ctx.Fail("object references work only inside a prefab or scene (got " + j.dump() + ")");
  }
  return ctx.Fail("expected an object reference {\"Ref\": \"path\"} or null, got " + j.dump());
}

// Climbs from the object to the write root, then joins the names in reverse. For root "Stage" the
// chain Money, Gimmicks, Stage becomes "Stage/Gimmicks/Money".
std::string ObjectPathForField(const WriteContext& ctx, const GameObject* go) {
  if (!ctx.root || !go) return {};
  std::vector<const GameObject*> chain;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    chain.push_back(t->gameObject());
    if (t->gameObject() == ctx.root) break;
  }
  // The climb ended at some other top object, so this one lies outside the root; the codec writes
  // null for an empty path.
  if (chain.back() != ctx.root) return {};
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name();
  }
  return path;
}

}  // namespace detail

bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& out, ReadContext& ctx) {
  static const char* const names[] = {"x", "y", "z"};
  // Components left out of an object stay zero: {"y": 90} is a turn of 90 degrees about y alone.
  float e[3] = {0, 0, 0};
  if (!detail::ReadFloats(j, e, 3, names, ctx)) return false;
  out = Quat::Euler(Vector3(e[0], e[1], e[2]));
  return true;
}

Json FieldCodec<Quaternion>::Write(const Quaternion& q, const WriteContext&) {
  const Vector3 e = Quat::ToEuler(q);
  return Json::array({e.x, e.y, e.z});
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // Checked before the conversion because std::stoul throws on text without digits and quietly
    // accepts signs, spaces and a partial match. At most eight hex digits pass, which fits 32
    // bits.
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    const auto hex = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    out = Color::FromHex(hex, s.size() == 9);
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so three channels give an opaque colour.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return ctx.Fail("expected colour channels as numbers, got " + j.dump());
      c[i] = j[i].get<float>();
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  if (j.is_object()) {
    static const char* const names[] = {"r", "g", "b", "a"};
    float c[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(j, c, 4, names, ctx)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  return ctx.Fail("expected a colour [r, g, b, a] or \"#RRGGBB\", got " + j.dump());
}

Json FieldCodec<Color>::Write(const Color& c, const WriteContext&) {
  return Json::array({c.r, c.g, c.b, c.a});
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, ReadContext& ctx) {
  if (j.is_number_integer()) {
    // The cast keeps the low 32 bits, so -1 selects every layer.
    out.value = static_cast<uint32_t>(j.get<int64_t>());
    return true;
  }
  if (!j.is_array())
    return ctx.Fail(std::string("expected a list of layer names, got ") + detail::JsonKind(j));
  // Built in a local, so an unknown name leaves the old mask in place. Layers 0 and 3 give 1 + 8 =
  // 9, and an empty list gives 0.
  uint32_t mask = 0;
  for (const auto& n : j) {
    if (!n.is_string()) return ctx.Fail("expected layer names, got " + n.dump());
    const int layer = LayerMask::NameToLayer(n.get<std::string>());
    if (layer < 0) return ctx.Fail("unknown layer '" + n.get<std::string>() + "'");
    mask |= 1u << layer;
  }
  out.value = mask;
  return true;
}

Json FieldCodec<LayerMask>::Write(const LayerMask& m, const WriteContext&) {
  Json names = Json::array();
  for (int i = 0; i < 32; ++i) {
    if (!(m.value & (1u << i))) continue;
    std::string n = LayerMask::LayerToName(i);
    // One unnamed layer turns the whole mask into a number, dropping the names gathered so far;
    // Read accepts both forms.
    if (n.empty()) return m.value;  // an unnamed layer: only the number says it exactly
    names.push_back(n);
  }
  return names;
}

}  // namespace Engine
