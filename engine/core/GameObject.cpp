#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : world_(&world) { name_ = std::move(name); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  World* w = World::Current();
  if (!w) {
    Log::Error("GameObject::Create without a world");
    return nullptr;
  }
  return w->CreateGameObject(std::move(name));
}

namespace {
// Counts tag changes in every world. A new object starts untagged, so until this moves no object
// has joined or left the set carrying any other tag (a destroyed one only reads empty).
uint64_t g_tagChanges = 0;
constexpr std::string_view kUntagged = "Untagged";
}  // namespace

void GameObject::SetTag(std::string tag) {
  if (tag_ == tag) return;
  tag_ = std::move(tag);
  ++g_tagChanges;
  if (world_) world_->NoteHierarchyChange();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer out of range for '" + name_ + "': " + std::to_string(layer));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroying()) return;
  activeSelf_ = active;
  world_->PropagateActive(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  ComponentTypes::ClassOf(*raw);
  if (!transform_) transform_ = ComponentCast<Transform>(raw);
  components_.push_back(std::move(component));
  world_->OnComponentAttached(*raw);
}

namespace {
GameObject* FindChildPath(GameObject* root, std::string_view rest) {
  if (rest.empty()) return root;
  Transform* t = root->transform()->Find(rest);
  return t ? t->gameObject() : nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World* w = World::Current();
  if (!w || nameOrPath.empty()) return nullptr;
  const bool rooted = nameOrPath.front() == '/';
  if (rooted) nameOrPath.remove_prefix(1);
  const size_t slash = nameOrPath.find('/');
  GameObject* found = nullptr;
  if (slash == std::string_view::npos && !rooted) {
    w->ForEachObject(
        [&](GameObject& go) {
          if (go.name() == nameOrPath) {
            found = &go;
            return false;
          }
          return true;
        },
        false);
    return found;
  }
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : nameOrPath.substr(slash + 1);
  w->ForEachObject(
      [&](GameObject& go) {
        if (go.transform()->parent() == nullptr && go.name() == first) {
          GameObject* hit = FindChildPath(&go, rest);
          if (hit && hit->activeInHierarchy()) {
            found = hit;
            return false;
          }
        }
        return true;
      },
      false);
  return found;
}

namespace {

// Objects carrying a tag, in world order, active or not: code looks up the player or the camera by
// tag every frame, and walking the world each time is costly. Objects come and go all through play,
// so the list is walked again only when a tag changed, or when the order of two or more live
// entries may have (the hierarchy changed since).
struct TagList {
  std::string tag;
  const World* world = nullptr;
  uint64_t tagChanges = 0;
  uint64_t version = 0;
  std::vector<Ref<GameObject>> objects;
};

TagList& TagListFor(World& world, std::string_view tag) {
  static std::vector<TagList> lists;
  TagList* list = nullptr;
  for (TagList& l : lists) {
    if (l.tag == tag) list = &l;
  }
  if (!list) {
    if (lists.size() >= 32) lists.clear();  // a tool looking up many tags: start over
    list = &lists.emplace_back();
    list->tag = std::string(tag);
  }
  if (list->version == world.hierarchyVersion()) return *list;
  // Objects are created untagged without a tag change: that set is followed by version alone.
  if (list->world == &world && list->tagChanges == g_tagChanges && tag != kUntagged) {
    size_t live = 0;
    for (const Ref<GameObject>& ref : list->objects) live += ref.Get() != nullptr;
    if (live <= 1) {
      list->version = world.hierarchyVersion();
      return *list;
    }
  }
  list->objects.clear();
  world.ForEachObject(
      [&](GameObject& go) {
        if (go.CompareTag(tag)) list->objects.emplace_back(&go);
        return true;
      },
      true);
  list->world = &world;
  list->tagChanges = g_tagChanges;
  list->version = world.hierarchyVersion();
  return *list;
}

}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  World* w = World::Current();
  if (!w) return nullptr;
  // The first active one in world order, as a walk over the active objects would find it.
  for (const Ref<GameObject>& ref : TagListFor(*w, tag).objects) {
    GameObject* go = ref.Get();
    if (go && !go->IsDestroying() && go->activeInHierarchy() && go->CompareTag(tag)) return go;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World* w = World::Current();
  if (!w) return out;
  w->ForEachObject(
      [&](GameObject& go) {
        if (go.CompareTag(tag)) out.push_back(&go);
        return true;
      },
      false);
  return out;
}

}  // namespace Engine
