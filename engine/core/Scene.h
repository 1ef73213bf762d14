#pragma once
// A loaded scene: a name, a build index and its root objects in order.

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex, bool persistent);

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // The scene that objects kept across scene loads move to.
  bool isPersistent() const { return persistent_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  World& world() const { return *world_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  void AddRoot(GameObject* go, int index = -1);
  void RemoveRoot(GameObject* go);
  int RootIndex(const GameObject* go) const;

  World* world_;
  std::string name_;
  int buildIndex_;
  bool persistent_;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace Engine
