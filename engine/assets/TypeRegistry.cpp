/*
 * Keeps one table of TypeInfo records that can be searched by content name or by C++ type, and
 * creates components and data assets through the factories in those records. Add fills both
 * indexes, usually during static start-up. Find and All first call RegisterCoreAssetKinds, then
 * read the tables, and the two Create methods go through Find.
 */
#include "engine/assets/TypeRegistry.h"

#include <algorithm>
#include <map>

namespace Engine {

namespace detail {
void RegisterCoreAssetKinds();
}

namespace {
struct Tables {
  // This map owns the records, while byType only points into it. The transparent std::less<> lets
  // Find search with a string_view without building a string.
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::map<std::type_index, const TypeInfo*> byType;
};
Tables& T() {
  // Built on first use, so static initialisers in other source files can register in any order.
  static Tables t;
  return t;
}
}  // namespace

std::string TypeRegistry::ContentName(std::string_view cpp) {
  std::string s;
  for (char c : cpp) {
    if (c != ' ') s += c;
  }
  // The leading "::" has to go first, or "Engine::" would not be at position 0:
  // "::Engine::BoxCollider" becomes "Engine::BoxCollider", then "BoxCollider".
  if (s.rfind("::", 0) == 0) s.erase(0, 2);
  if (s.rfind("Engine::", 0) == 0) s.erase(0, 8);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string TypeRegistry::CppName(std::string_view name) {
  std::string out;
  if (name.find('.') == std::string_view::npos) out = "Engine::";
  for (char c : name) {
    if (c == '.') {
      out += "::";
    } else {
      out += c;
    }
  }
  return out;
}

bool TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  auto& t = T();
  // Taken before the move below empties info.
  const TypeInfo* raw = info.get();
  t.byType[raw->type] = raw;
  t.byName[raw->name] = std::move(info);
  return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  detail::RegisterCoreAssetKinds();
  auto& t = T();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  detail::RegisterCoreAssetKinds();
  auto& t = T();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  detail::RegisterCoreAssetKinds();
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : T().byName) out.push_back(info.get());
  return out;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) {
  const TypeInfo* info = Find(name);
  // The factory is empty for data assets, and for components that are abstract or lack a default
  // constructor.
  if (!info || !info->createComponent) return nullptr;
  return info->createComponent();
}

std::shared_ptr<DataAsset> TypeRegistry::CreateDataAsset(std::string_view name) {
  const TypeInfo* info = Find(name);
  if (!info || !info->createDataAsset) return nullptr;
  return info->createDataAsset();
}

TypeInfo::TypeInfo() = default;
TypeInfo::TypeInfo(const TypeInfo&) = default;
TypeInfo::TypeInfo(TypeInfo&&) noexcept = default;
TypeInfo& TypeInfo::operator=(const TypeInfo&) = default;
TypeInfo& TypeInfo::operator=(TypeInfo&&) noexcept = default;
TypeInfo::~TypeInfo() = default;

void TypeInfo::AddField(FieldInfo field) {
  for (auto& f : fields) {
    if (f.name == field.name) {
      // A repeated name replaces the earlier field but keeps its place in the order.
      f = std::move(field);
      return;
    }
  }
  fields.push_back(std::move(field));
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

}  // namespace Engine
