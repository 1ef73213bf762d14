/*
 * Keeps a scene's root objects in order and calls the world's NoteHierarchyChange before each
 * change to the list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

Scene::Scene(World& world, std::string name, int buildIndex, bool persistent)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}

// An index below 0 or at or past the end appends, so the default -1 means last.
void Scene::AddRoot(GameObject* go, int index) {
  world_->NoteHierarchyChange();
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(go);
  } else {
    roots_.insert(roots_.begin() + index, go);
  }
}

void Scene::RemoveRoot(GameObject* go) {
  world_->NoteHierarchyChange();
  auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it != roots_.end()) roots_.erase(it);
}

// Linear search; -1 when the object is not a root here.
int Scene::RootIndex(const GameObject* go) const {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

}  // namespace Engine
