/*
 * Keeps one process-wide list of enabled renderers, ranks sorting layers by name, and manages a
 * renderer's first material. Enabling adds a renderer to the list; disabling or destroying removes
 * it. Assigning a shared material ends the private copy, so the next material() call clones again.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> list;
  return list;
}
}  // namespace

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) { LayerNames() = std::move(names); }

int SortingLayers::ValueOf(const std::string& name) {
  const auto& names = LayerNames();
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return 0;
  const auto def = std::find(names.begin(), names.end(), std::string("Default"));
  // Counted from Default, so layers listed before it are negative: with Background, Default, UI
  // the results are -1, 0 and 1.
  return static_cast<int>(it - names.begin()) -
         (def == names.end() ? 0 : static_cast<int>(def - names.begin()));
}

Renderer::Renderer() = default;
// Inside a destructor this runs Renderer's own OnDisable, not an override, and leaves no dangling
// pointer in the registry.
Renderer::~Renderer() { OnDisable(); }

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

void Renderer::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Renderer::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  instanced_ = false;
}

Material* Renderer::material() {
  if (sharedMaterials.empty()) return nullptr;
  // The flag makes later calls return the same copy; a null first entry is returned as null and
  // leaves the flag unset.
  if (!instanced_ && sharedMaterials[0]) {
    auto copy = std::make_shared<Material>(*sharedMaterials[0]);
    copy->name += " (Instance)";
    sharedMaterials[0] = copy;
    instanced_ = true;
  }
  return sharedMaterials[0].get();
}

}  // namespace Engine
