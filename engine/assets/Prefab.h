#pragma once
// A template of objects read from a .prefab file (one root) or a .scene file (a list of roots):
// names, tags, layers, active flags, transforms, components with their field values and children.
// Nested prefab instances are expanded when the file is loaded, with their overrides applied, and
// object references are resolved to nodes of the expanded tree; instantiation is one pass.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/TypeInfo.h"
#include "engine/math/Math.h"

namespace Engine {

class ContentStore;

struct FieldValue {
  const FieldInfo* field = nullptr;
  Json value;                               // object references appear as {"$node": id}
  std::shared_ptr<const std::string> file;  // the file that wrote this value (an override's file)
};

struct ComponentData {
  const TypeInfo* type = nullptr;
  std::optional<bool> enabled;
  std::vector<FieldValue> fields;
};

struct NodeData {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{0.0f};
  Vector3 euler{0.0f};
  Vector3 scale{1.0f};
  Json rect;  // rect-transform values, read by the UI module's handler; null when absent
  int parent = -1;
  std::vector<int> children;
  std::vector<ComponentData> components;
  std::string path;  // "Root/Child", for error messages
  std::shared_ptr<const std::string> file;
};

class Prefab {
 public:
  // Reads a document; errors go to `errors` and the faulty parts are left out.
  static std::shared_ptr<Prefab> Parse(const Json& doc, const std::string& file, ContentStore& store,
                                       ContentErrors& errors);

  const std::string& file() const { return file_; }
  // Nodes in depth-first order: a parent always comes before its children.
  const std::vector<NodeData>& nodes() const { return nodes_; }
  const std::vector<int>& roots() const { return roots_; }
  // Node index by path ("Root/Child"), -1 when absent.
  int FindNode(std::string_view path) const;
  size_t objectCount() const { return nodes_.size(); }

  // The first T on the object at `path` (default: the first root), with its fields read into a
  // detached copy; nothing is instantiated and no callback runs. Asset fields load; object
  // references stay empty. Holder templates hand out their `_Data` this way. Cached per template.
  template <class T>
  std::shared_ptr<const T> ReadComponent(std::string_view path = {}) const {
    auto c = ReadDetached(path, std::type_index(typeid(T)),
                          [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    return std::dynamic_pointer_cast<const T>(c);
  }

 private:
  friend class PrefabParser;
  std::shared_ptr<const Component> ReadDetached(std::string_view path, std::type_index type,
                                                const std::function<bool(Component*)>& match) const;
  mutable std::map<std::pair<int, std::type_index>, std::shared_ptr<Component>> detached_;
  std::string file_;
  std::vector<NodeData> nodes_;
  std::vector<int> roots_;
  // The templates its instances were copied from, kept loaded while it is: the next prefab or
  // scene that places them (stage after stage) reuses them instead of parsing them again.
  std::vector<std::shared_ptr<const Prefab>> templates_;
};

}  // namespace Engine
