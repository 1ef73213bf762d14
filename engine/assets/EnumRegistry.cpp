/*
 * Maps each registered enum type to its content name and member list, and looks values up by name
 * or names by value. Field reading and writing use it to keep enums readable in JSON.
 */
#include "engine/assets/EnumRegistry.h"

#include <map>

#include "engine/assets/TypeRegistry.h"

namespace Engine {

namespace {
// FL_ENUM registers during static initialization, in no fixed order across files; a local static
// exists from its first use.
std::map<std::type_index, EnumInfo>& Enums() {
  static std::map<std::type_index, EnumInfo> e;
  return e;
}
}  // namespace

bool EnumRegistry::Register(std::type_index type, std::string_view cppName,
                            std::initializer_list<std::pair<const char*, int64_t>> members) {
  EnumInfo info;
  info.name = TypeRegistry::ContentName(cppName);
  for (const auto& [n, v] : members) info.members.emplace_back(n, v);
  Enums()[type] = std::move(info);
  return true;
}

const EnumInfo* EnumRegistry::Find(std::type_index type) {
  auto& e = Enums();
  auto it = e.find(type);
  return it == e.end() ? nullptr : &it->second;
}

// When two members share a value, the one listed first gives the name.
const std::string* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [n, v] : members) {
    if (v == value) return &n;
  }
  return nullptr;
}

bool EnumInfo::ValueOf(std::string_view member, int64_t& value) const {
  for (const auto& [n, v] : members) {
    if (n == member) {
      value = v;
      return true;
    }
  }
  return false;
}

}  // namespace Engine
