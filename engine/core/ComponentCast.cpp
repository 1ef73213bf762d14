/*
 * Fills the cast table: one row per component class, one column per asked type, each cell learnt
 * by a single probe.
 */
#include "engine/core/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace Engine {

namespace {
std::unordered_map<std::type_index, uint32_t>& Classes() {
  static std::unordered_map<std::type_index, uint32_t> classes;
  return classes;
}
uint32_t g_queries = 0;
}  // namespace

uint32_t ComponentTypes::AssignClass(Component& c) {
  // The new id is the next row's index, so the row must be added at once.
  auto [it, added] = Classes().try_emplace(std::type_index(typeid(c)), static_cast<uint32_t>(rows_.size()));
  if (added) rows_.emplace_back();
  return it->second;
}

uint32_t ComponentTypes::NewQuery() { return g_queries++; }

int32_t ComponentTypes::Learn(Component& c, uint32_t cls, uint32_t query, Probe probe) {
  std::vector<int32_t>& row = rows_[cls];
  // Grows to cover all queries known so far, saving repeated resizes.
  if (row.size() <= query) row.resize(g_queries > query ? g_queries : query + 1, kUnknown);
  void* cast = probe(&c);
  const int32_t off = cast ? static_cast<int32_t>(static_cast<char*>(cast) - reinterpret_cast<char*>(&c)) : kNoCast;
  row[query] = off;
  return off;
}

}  // namespace Engine
