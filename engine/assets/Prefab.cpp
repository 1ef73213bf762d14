/*
 * Parses prefab and scene JSON into a flat node list, expanding nested prefabs in place, and
 * answers lookups on the result. PrefabParser walks the document depth first, appending each
 * object after its parent, applies an instance's overrides once its template is copied in, and
 * resolves references when the whole list stands. Links between nodes are indices into that list,
 * so copied nodes are shifted by the position they land at. Problems go to a shared error list and
 * parsing carries on with what can be read.
 */
#include "engine/assets/Prefab.h"

#include <algorithm>
#include <functional>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStore.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// Shifts resolved references inside a field value when a template's nodes are copied behind
// others. Only an object whose sole key is "$node" with an integer counts; other objects and
// arrays are searched to their full depth. With 5 nodes already present, {"$node": 2} becomes
// {"$node": 7}.
void AddNodeOffset(Json& j, int offset) {
  if (j.is_object()) {
    auto it = j.find("$node");
    if (it != j.end() && it->is_number_integer() && j.size() == 1) {
      *it = it->get<int64_t>() + offset;
      return;
    }
    for (auto& v : j) AddNodeOffset(v, offset);
  } else if (j.is_array()) {
    for (auto& v : j) AddNodeOffset(v, offset);
  }
}

// Objects merge member by member (so an override of one field of a nested record keeps the rest);
// everything else is replaced.
void Merge(Json& into, const Json& from) {
  // A reference is swapped whole. Merging {"Ref": "Root/A"} into {"$node": 3} key by key would
  // leave an object with both keys, which ResolveReferences rejects because it wants "Ref" alone.
  auto isRef = [](const Json& j) { return j.is_object() && (j.contains("Ref") || j.contains("$node")); };
  if (into.is_object() && from.is_object() && !isRef(into) && !isRef(from)) {
    // {"a": {"x": 1, "y": 2}} merged with {"a": {"x": 5}} recurses into a and gives {"a": {"x": 5,
    // "y": 2}}.
    for (auto it = from.begin(); it != from.end(); ++it) {
      if (into.contains(it.key())) {
        Merge(into[it.key()], *it);
      } else {
        into[it.key()] = *it;
      }
    }
    return;
  }
  into = from;
}

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (key == k) return true;
  }
  return false;
}

}  // namespace

// Fills one Prefab from one document; the Prefab, store and error list are borrowed and must
// outlive it. Methods pass nodes around as indices, because appending to nodes_ may move them and
// end any reference got from N.
class PrefabParser {
 public:
  PrefabParser(Prefab& out, ContentStore& store, ContentErrors& errors)
      : out_(out), store_(store), errors_(errors), file_(std::make_shared<const std::string>(out.file_)) {}

  void ParseDocument(const Json& doc) {
    if (!doc.is_object()) {
      Error("", "", "a prefab or scene file must be a JSON object");
      return;
    }
    if (doc.contains("Objects")) {
      const Json& objects = doc["Objects"];
      if (!objects.is_array()) {
        Error("", "Objects", "expected a list of objects");
        return;
      }
      for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "Objects") Error("", it.key(), "unknown key");
      }
      for (const auto& o : objects) {
        const int n = ParseNode(o, -1, "");
        if (n >= 0) out_.roots_.push_back(n);
      }
    } else {
      const int n = ParseNode(doc, -1, "");
      if (n >= 0) out_.roots_.push_back(n);
    }
    // Runs last because a reference may name an object further down the file, and because renames
    // must have settled the names it is matched against.
    ResolveReferences();
  }

 private:
  NodeData& N(int i) { return out_.nodes_[static_cast<size_t>(i)]; }

  void Error(const std::string& path, const std::string& field, std::string message) {
    errors_.Add(*file_, path, field, std::move(message));
  }

  static std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
  }

  // Rebuilds paths from a node to the end of the list in one pass. A parent's index is lower than
  // its children's, so its path is already right when a child is joined onto it.
  void RecomputePaths(int from) {
    for (size_t i = static_cast<size_t>(from); i < out_.nodes_.size(); ++i) {
      NodeData& n = out_.nodes_[i];
      n.path = n.parent < 0 ? n.name : Join(N(n.parent).path, n.name);
    }
  }

  // Returns the new node's index, or -1 if the object was dropped along with its children.
  // parentPath is taken by value: the recursive call passes N(index).path, and a reference to it
  // would dangle once a child makes nodes_ reallocate.
  int ParseNode(const Json& j, int parent, const std::string parentPath) {
    if (!j.is_object()) {
      Error(parentPath, "", "an object must be a JSON object, got " + j.dump());
      return -1;
    }
    const bool isInstance = j.contains("Prefab");
    const std::string name = j.contains("Name") && j["Name"].is_string() ? j["Name"].get<std::string>() : "";
    int index = -1;
    if (isInstance) {
      index = ExpandInstance(j, parent, Join(parentPath, name.empty() ? "?" : name));
      if (index < 0) return -1;
    } else {
      index = static_cast<int>(out_.nodes_.size());
      out_.nodes_.emplace_back();
      NodeData& n = N(index);
      n.name = name.empty() ? "GameObject" : name;
      n.parent = parent;
      n.file = file_;
      n.path = Join(parentPath, n.name);
      if (parent >= 0) N(parent).children.push_back(index);
    }
    const std::string path = N(index).path;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (!IsOneOf(k, {"Name", "Tag", "Layer", "Active", "Transform", "Components", "Children", "Prefab",
                       "Overrides"})) {
        Error(path, k,
              "unknown key (expected Name, Tag, Layer, Active, Transform, Components, Children, "
              "Prefab or Overrides)");
      }
    }
    if (!isInstance && j.contains("Overrides"))
      Error(path, "Overrides", "overrides need a \"Prefab\" to apply to");
    ReadObjectProps(j, index);
    // Overrides run before this object's own Components and Children are added, so their Path and
    // Index see only what the template brought. They apply in list order, so a later Path must use
    // a name set by an earlier entry.
    if (isInstance && j.contains("Overrides")) {
      const Json& list = j["Overrides"];
      if (!list.is_array()) {
        Error(path, "Overrides", "expected a list of overrides");
      } else {
        for (const auto& o : list) ApplyOverride(o, index);
      }
    }
    if (j.contains("Components")) ReadComponents(j["Components"], index);
    if (j.contains("Children")) {
      const Json& kids = j["Children"];
      if (!kids.is_array()) {
        Error(path, "Children", "expected a list of objects");
      } else {
        for (const auto& c : kids) ParseNode(c, index, N(index).path);
      }
    }
    return index;
  }

  // Copies the template's nodes to the end of this list and returns the index of the copied root,
  // or -1 after reporting why. The template stays unchanged for further instances. path serves
  // only the error messages, since no node exists yet.
  int ExpandInstance(const Json& j, int parent, const std::string& path) {
    const Json& key = j["Prefab"];
    if (!key.is_string()) {
      Error(path, "Prefab", "expected a prefab key");
      return -1;
    }
    std::string error;
    std::shared_ptr<Prefab> tpl = store_.LoadShared<Prefab>(key.get<std::string>(), &error);
    if (!tpl) {
      Error(path, "Prefab", error);
      return -1;
    }
    // Held for the rest of the parse: the store keeps only what someone holds, and a stage places
    // the same heart or gate many times.
    if (std::find(templates_.begin(), templates_.end(), tpl) == templates_.end()) templates_.push_back(tpl);
    if (tpl->roots_.size() != 1) {
      Error(path, "Prefab",
            "'" + key.get<std::string>() + "' has " + std::to_string(tpl->roots_.size()) +
                " root objects; an instance needs a prefab with one root");
      return -1;
    }
    const int base = static_cast<int>(out_.nodes_.size());
    // Template indices count from its own first node. With base 5, the template root takes the
    // given parent, a node with parent 0 gets parent 5, and children {1, 2} become {6, 7}.
    for (const NodeData& src : tpl->nodes_) {
      out_.nodes_.push_back(src);
      NodeData& n = out_.nodes_.back();
      n.parent = n.parent < 0 ? parent : n.parent + base;
      for (int& c : n.children) c += base;
      for (auto& comp : n.components) {
        for (auto& f : comp.fields) AddNodeOffset(f.value, base);
      }
    }
    const int root = base + tpl->roots_[0];
    if (parent >= 0) N(parent).children.push_back(root);
    if (j.contains("Name") && j["Name"].is_string()) N(root).name = j["Name"].get<std::string>();
    N(root).parent = parent;
    // Copied paths still start at the template's root, so they are rebuilt once parent and name
    // are set.
    RecomputePaths(base);
    return root;
  }

  // Name, Tag, Layer, Active and Transform of an object or of an override's target.
  void ReadObjectProps(const Json& j, int index) {
    // An absent or rejected Name, Tag, Layer or Active leaves the node's current value, so the
    // same code serves new objects, instances and overrides.
    NodeData& n = N(index);
    const std::string path = n.path;
    if (auto it = j.find("Name"); it != j.end()) {
      if (!it->is_string()) {
        Error(path, "Name", "expected a string");
      } else if (n.name != it->get<std::string>()) {
        n.name = it->get<std::string>();
        // Paths of this object's descendants contain its name. They all sit at higher indices, so
        // starting here covers them.
        const int first = index;
        RecomputePaths(first);
      }
    }
    if (auto it = j.find("Tag"); it != j.end()) {
      if (!it->is_string()) {
        Error(path, "Tag", "expected a string");
      } else if (!ProjectSettings::IsTagDefined(it->get<std::string>())) {
        Error(path, "Tag", "unknown tag '" + it->get<std::string>() + "'");
      } else {
        n.tag = it->get<std::string>();
      }
    }
    if (auto it = j.find("Layer"); it != j.end()) {
      if (it->is_string()) {
        const int layer = LayerMask::NameToLayer(it->get<std::string>());
        if (layer < 0) {
          Error(path, "Layer", "unknown layer '" + it->get<std::string>() + "'");
        } else {
          n.layer = layer;
        }
      } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
        n.layer = it->get<int>();
      } else {
        Error(path, "Layer", "expected a layer name or a number 0..31, got " + it->dump());
      }
    }
    if (auto it = j.find("Active"); it != j.end()) {
      if (!it->is_boolean()) {
        Error(path, "Active", "expected true or false");
      } else {
        n.active = it->get<bool>();
      }
    }
    if (auto it = j.find("Transform"); it != j.end()) ReadTransform(*it, index);
  }

  // Only the keys present are read, straight into the node, so overriding Position alone leaves
  // the template's Rotation and Scale. Rotation is kept as Euler angles; Build converts it to a
  // quaternion.
  void ReadTransform(const Json& t, int index) {
    NodeData& n = N(index);
    ReadContext ctx;
    ctx.errors = &errors_;
    ctx.file = *file_;
    ctx.objectPath = n.path;
    if (!t.is_object()) {
      ctx.field = "Transform";
      ctx.Fail("expected an object with Position, Rotation, Scale or Rect");
      return;
    }
    for (auto it = t.begin(); it != t.end(); ++it) {
      ctx.field = "Transform." + it.key();
      if (it.key() == "Position") {
        FieldCodec<Vector3>::Read(*it, n.position, ctx);
      } else if (it.key() == "Rotation") {
        FieldCodec<Vector3>::Read(*it, n.euler, ctx);
      } else if (it.key() == "Scale") {
        FieldCodec<Vector3>::Read(*it, n.scale, ctx);
      } else if (it.key() == "Rect") {
        if (!it->is_object()) {
          ctx.Fail("expected an object of rect-transform values");
        } else if (n.rect.is_object()) {
          Merge(n.rect, *it);
        } else {
          n.rect = *it;
        }
      } else {
        ctx.Fail("unknown key (expected Position, Rotation, Scale or Rect)");
      }
    }
  }

  // Transform aside, this adds components without looking for existing ones, so a second entry of
  // the same Type makes a second component, also on an instance. Changing a template's component
  // goes through Overrides instead. A bad entry is reported and skipped.
  void ReadComponents(const Json& list, int index) {
    if (!list.is_array()) {
      Error(N(index).path, "Components", "expected a list of components");
      return;
    }
    for (const auto& c : list) {
      if (!c.is_object() || !c.contains("Type") || !c["Type"].is_string()) {
        Error(N(index).path, "Components", "a component needs a \"Type\", got " + c.dump());
        continue;
      }
      const std::string typeName = c["Type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) {
        Error(N(index).path, typeName, "unknown type '" + typeName + "'");
        continue;
      }
      if (type->kind != TypeKind::Component) {
        Error(N(index).path, typeName, "'" + typeName + "' is not a component");
        continue;
      }
      ComponentData* target = nullptr;
      if (type->type == std::type_index(typeid(Transform))) {
        // The object already has its transform; its fields apply there.
        target = FindComponent(index, type, 0);
      }
      if (!target && type->type != std::type_index(typeid(Transform)) && !type->createComponent) {
        Error(N(index).path, typeName,
              "'" + typeName + "' cannot be created from content (abstract or no default constructor)");
        continue;
      }
      if (!target) {
        N(index).components.push_back(ComponentData{type, std::nullopt, {}});
        // This pointer into components stays valid below, because ApplyComponentValues grows
        // fields and not components.
        target = &N(index).components.back();
      }
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (!IsOneOf(it.key(), {"Type", "Enabled", "Fields"})) {
          Error(N(index).path, typeName + "." + it.key(), "unknown key (expected Type, Enabled or Fields)");
        }
      }
      ApplyComponentValues(c, index, *target);
    }
  }

  // which counts components of the same type from 0 in list order. The && skips the increment for
  // other types: in Light, Sound, Light, asking for Light with which 1 finds the third entry.
  ComponentData* FindComponent(int index, const TypeInfo* type, int which) {
    int seen = 0;
    for (auto& c : N(index).components) {
      if (c.type == type && seen++ == which) return &c;
    }
    return nullptr;
  }

  // Shared by new components and overrides: a field already set is merged into, one not yet set is
  // appended.
  void ApplyComponentValues(const Json& c, int index, ComponentData& target) {
    const std::string& typeName = target.type->name;
    if (auto it = c.find("Enabled"); it != c.end()) {
      if (!it->is_boolean()) {
        Error(N(index).path, typeName + ".Enabled", "expected true or false");
      } else {
        target.enabled = it->get<bool>();
      }
    }
    auto fit = c.find("Fields");
    if (fit == c.end()) return;
    if (!fit->is_object()) {
      Error(N(index).path, typeName + ".Fields", "expected an object of field values");
      return;
    }
    for (auto it = fit->begin(); it != fit->end(); ++it) {
      const FieldInfo* f = target.type->FindField(it.key());
      if (!f) {
        Error(N(index).path, typeName + "." + it.key(), "unknown field '" + it.key() + "' of " + typeName);
        continue;
      }
      FieldValue* existing = nullptr;
      for (auto& v : target.fields) {
        if (v.field == f) existing = &v;
      }
      if (existing) {
        Merge(existing->value, *it);
        // The value now counts as written in this file. Otherwise ResolveReferences would skip it
        // and a "Ref" from an override would stay unresolved.
        existing->file = file_;
      } else {
        target.fields.push_back(FieldValue{f, *it, file_});
      }
    }
  }

  // Walks down one name per segment; gives -1 if a segment has no match, and from itself for an
  // empty path. "A/B" tries A at start 0, B at start 2, and ends when start is 4, past the size of
  // 3. Among siblings with the same name the first is taken, with no going back if it lacks the
  // rest.
  int FindChildPath(int from, const std::string& path) {
    int cur = from;
    size_t start = 0;
    while (cur >= 0 && start < path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      const std::string seg = path.substr(start, end - start);
      int next = -1;
      for (int c : N(cur).children) {
        if (N(c).name == seg) {
          next = c;
          break;
        }
      }
      cur = next;
      start = end + 1;
    }
    return cur;
  }

  // Applies one entry to the instance root or, with Path, to an object below it. Path leaves out
  // the root's name, unlike a "Ref". A component's Type and Fields may stand directly in the
  // entry, or in Components when there are several.
  void ApplyOverride(const Json& o, int instanceRoot) {
    const std::string rootPath = N(instanceRoot).path;
    if (!o.is_object()) {
      Error(rootPath, "Overrides", "an override must be an object, got " + o.dump());
      return;
    }
    std::string sub;
    if (auto it = o.find("Path"); it != o.end()) {
      if (!it->is_string()) {
        Error(rootPath, "Overrides.Path", "expected a path string");
        return;
      }
      sub = it->get<std::string>();
    }
    const int target = sub.empty() ? instanceRoot : FindChildPath(instanceRoot, sub);
    if (target < 0) {
      Error(rootPath, "Overrides.Path", "no object '" + sub + "' in the instance");
      return;
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
      if (!IsOneOf(it.key(), {"Path", "Name", "Tag", "Layer", "Active", "Transform", "Type", "Index",
                              "Enabled", "Fields", "Components"})) {
        Error(N(target).path, "Overrides." + it.key(), "unknown key in an override");
      }
    }
    ReadObjectProps(o, target);
    if (o.contains("Type")) OverrideComponent(o, target);
    if (auto it = o.find("Components"); it != o.end()) {
      if (!it->is_array()) {
        Error(N(target).path, "Overrides.Components", "expected a list of component overrides");
      } else {
        for (const auto& c : *it) OverrideComponent(c, target);
      }
    }
  }

  // Changes a component the target already has and does not add one, except for Transform: the
  // object has that implicitly, so a missing entry is made here to hold the values. Index defaults
  // to 0.
  void OverrideComponent(const Json& c, int target) {
    if (!c.is_object() || !c.contains("Type") || !c["Type"].is_string()) {
      Error(N(target).path, "Overrides", "a component override needs a \"Type\"");
      return;
    }
    const std::string typeName = c["Type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
      Error(N(target).path, typeName, "unknown type '" + typeName + "'");
      return;
    }
    int which = 0;
    if (auto it = c.find("Index"); it != c.end()) {
      if (!it->is_number_integer() || it->get<int>() < 0) {
        Error(N(target).path, typeName + ".Index", "expected a component index 0, 1, ...");
        return;
      }
      which = it->get<int>();
    }
    ComponentData* comp = FindComponent(target, type, which);
    if (!comp && type->type == std::type_index(typeid(Transform)) && which == 0) {
      N(target).components.push_back(ComponentData{type, std::nullopt, {}});
      comp = &N(target).components.back();
    }
    if (!comp) {
      Error(N(target).path, typeName,
            "the object has no " + typeName + (which ? " #" + std::to_string(which) : "") + " to override");
      return;
    }
    ApplyComponentValues(c, target, *comp);
  }

  // The path starts with a root's name, which several roots may share, so if the rest fails under
  // one, the next is tried. With two roots named Gate where only the second has a child Lock,
  // "Gate/Lock" finds the second's.
  int ResolvePath(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (int r : out_.roots_) {
      if (N(r).name != first) continue;
      if (slash == std::string::npos) return r;
      const int found = FindChildPath(r, path.substr(slash + 1));
      if (found >= 0) return found;
    }
    return -1;
  }

  // Values written in this file may hold {"Ref": "path"}; nested prefabs resolved theirs already.
  void ResolveReferences() {
    for (auto& n : out_.nodes_) {
      for (auto& comp : n.components) {
        for (auto& f : comp.fields) {
          // Compares pointers, not text: each parser makes its own file_ string, and a copied
          // value keeps its template's pointer unless an override touched it.
          if (f.file != file_) continue;
          const std::string field = comp.type->name + "." + f.field->name;
          const std::string objectPath = n.path;
          // Replaces {"Ref": path} at whatever depth with {"$node": index}. A template value
          // merged with an override may already hold "$node" entries; they have no "Ref" and pass
          // through unchanged.
          std::function<void(Json&)> walk = [&](Json& j) {
            if (j.is_object()) {
              auto it = j.find("Ref");
              if (it != j.end()) {
                if (!it->is_string() || j.size() != 1) {
                  Error(objectPath, field,
                        "a reference is written {\"Ref\": \"Root/Child\"}, got " + j.dump());
                  return;
                }
                const int node = ResolvePath(it->get<std::string>());
                if (node < 0) {
                  Error(objectPath, field, "unresolved reference '" + it->get<std::string>() + "'");
                  j = nullptr;
                  return;
                }
                // The index is an integer under a sole key, the form AddNodeOffset looks for if
                // this prefab is later nested in another.
                j = Json{{"$node", node}};
                return;
              }
              for (auto& v : j) walk(v);
            } else if (j.is_array()) {
              for (auto& v : j) walk(v);
            }
          };
          walk(f.value);
        }
      }
    }
  }

  Prefab& out_;
  std::vector<std::shared_ptr<Prefab>> templates_;
  ContentStore& store_;
  ContentErrors& errors_;
  std::shared_ptr<const std::string> file_;
};

// Returns a Prefab even when there were errors; callers learn of them from errors. file_ must be
// set before the parser is made, since its constructor copies it.
std::shared_ptr<Prefab> Prefab::Parse(const Json& doc, const std::string& file, ContentStore& store,
                                      ContentErrors& errors) {
  auto prefab = std::make_shared<Prefab>();
  prefab->file_ = file;
  PrefabParser parser(*prefab, store, errors);
  parser.ParseDocument(doc);
  return prefab;
}

// Builds a component from a node's data without a World or GameObject. Components are created in
// list order until match accepts one, and the others are discarded. An empty path means the first
// root; an unknown path or no match gives null, which is not cached.
std::shared_ptr<const Component> Prefab::ReadDetached(std::string_view path, std::type_index type,
                                                      const std::function<bool(Component*)>& match) const {
  const int node = path.empty() ? (roots_.empty() ? -1 : roots_.front()) : FindNode(path);
  if (node < 0) return nullptr;
  // type serves only as part of the cache key. A hit returns without calling match, so match must
  // accept the same component for a given type on each call.
  const auto key = std::make_pair(node, type);
  if (auto it = detached_.find(key); it != detached_.end()) return it->second;
  const NodeData& n = nodes_[static_cast<size_t>(node)];
  for (const ComponentData& c : n.components) {
    if (!c.type->createComponent || c.type->type == std::type_index(typeid(Transform))) continue;
    std::shared_ptr<Component> comp(c.type->createComponent());
    if (!match(comp.get())) continue;
    AssetSystem* assets = AssetSystem::Find();
    ContentStore* store = assets ? &assets->store() : nullptr;
    ContentErrors fallback;
    const std::vector<GameObject*> none(nodes_.size(), nullptr);  // no objects: references read empty
    ReadContext ctx;
    ctx.errors = store ? &store->errors() : &fallback;
    ctx.objectPath = n.path;
    ctx.nodes = &none;
    ctx.store = store;
    void* obj = c.type->castComponent(comp.get());
    for (const FieldValue& f : c.fields) {
      ctx.file = *f.file;
      ctx.field = c.type->name + "." + f.field->name;
      f.field->read(obj, f.value, ctx);
    }
    detached_[key] = comp;
    return comp;
  }
  return nullptr;
}

// Takes the full path with the root's name, such as "Root/Child". If several nodes share a path,
// the lowest index wins.
int Prefab::FindNode(std::string_view path) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace Engine
