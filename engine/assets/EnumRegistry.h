#pragma once
// Member names of enumerations, so content can write enums by name ("B") as well as by value.
// Register with FL_ENUM(Frostline::Pose, None, A, B, C, Max) at namespace scope in a .cpp file.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/ForEach.h"

namespace Engine {

struct EnumInfo {
  std::string name;  // content name ("Frostline.Pose")
  std::vector<std::pair<std::string, int64_t>> members;
  const std::string* NameOf(int64_t value) const;
  bool ValueOf(std::string_view member, int64_t& value) const;
};

class EnumRegistry {
 public:
  static bool Register(std::type_index type, std::string_view cppName,
                       std::initializer_list<std::pair<const char*, int64_t>> members);
  template <class E>
  static bool Register(std::string_view cppName,
                       std::initializer_list<std::pair<const char*, int64_t>> members) {
    return Register(std::type_index(typeid(E)), cppName, members);
  }
  static const EnumInfo* Find(std::type_index type);
};

}  // namespace Engine

#define FL_DETAIL_ENUM_MEMBER(E, m) {#m, static_cast<int64_t>(E::m)},
// Registers the member names of an enumeration (written with its full C++ name).
#define FL_ENUM(E, ...)                                                                                  \
  namespace {                                                                                            \
  [[maybe_unused]] const bool FL_DETAIL_CAT(flEnumRegistered_, __COUNTER__) =                            \
      ::Engine::EnumRegistry::Register<E>(#E, {FL_FOR_EACH_ARG(FL_DETAIL_ENUM_MEMBER, E, __VA_ARGS__)}); \
  }
