/*
 * Keeps one process-wide table of asset loaders, searched front to back by type or by file
 * extension. Lookups return pointers into the table itself, so don't hold one across a later
 * registration, which may move the entries.
 */
#include "engine/assets/AssetLoaders.h"

namespace Engine {

namespace {
// Built on first call, so registrations made by other files' static initialisers find it ready in
// whatever order they run.
std::vector<AssetLoaders::Loader>& List() {
  static std::vector<AssetLoaders::Loader> list;
  return list;
}
}  // namespace

bool AssetLoaders::Register(std::type_index kind, std::string name, std::vector<std::string> extensions,
                            LoadFn load) {
  // Registering a kind again replaces its entry in place, keeping its position in the search
  // order.
  for (auto& l : List()) {
    if (l.kind == kind) {
      l = Loader{kind, std::move(name), std::move(extensions), std::move(load)};
      return true;
    }
  }
  List().push_back(Loader{kind, std::move(name), std::move(extensions), std::move(load)});
  return true;
}

const AssetLoaders::Loader* AssetLoaders::Find(std::type_index kind) {
  for (const auto& l : List()) {
    if (l.kind == kind) return &l;
  }
  return nullptr;
}

const AssetLoaders::Loader* AssetLoaders::FindByExtension(const std::string& extension) {
  for (const auto& l : List()) {
    for (const auto& e : l.extensions) {
      if (e == extension) return &l;
    }
  }
  return nullptr;
}

std::vector<std::string> AssetLoaders::Extensions() {
  std::vector<std::string> out;
  for (const auto& l : List()) out.insert(out.end(), l.extensions.begin(), l.extensions.end());
  return out;
}

}  // namespace Engine
