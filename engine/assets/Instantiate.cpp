/*
 * Turns a parsed Prefab into live objects in the current World. The public functions describe
 * where the result goes in a Placement and hand over to Build, which makes the objects in node
 * order, adds components, reads field values and places the roots last. The steps share one list
 * in which entry i is the object made from node i, so parents and references are found by index.
 * Without a current World nothing is built.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Built on first call, so a module may register its handler during static initialization in
// whatever order.
RectTransformHandler& Handler() {
  static RectTransformHandler h;
  return h;
}

struct Placement {
  Transform* parent = nullptr;
  bool worldPositionStays = false;
  const Vector3* position = nullptr;
  const Quaternion* rotation = nullptr;
};

// A null errors falls back to the store's list or, with no AssetSystem, to a local one that is
// dropped on return.
std::vector<GameObject*> Build(const Prefab& prefab, Scene* scene, const Placement& place,
                               ContentErrors* errors) {
  World* world = World::Current();
  std::vector<GameObject*> roots;
  if (!world) return roots;
  AssetSystem* assets = AssetSystem::Find();
  ContentStore* store = assets ? &assets->store() : nullptr;
  ContentErrors fallback;
  if (!errors) errors = store ? &store->errors() : &fallback;
  // A parent's scene wins over the scene passed in, so the two cannot disagree.
  if (place.parent) scene = place.parent->gameObject()->scene();

  const auto& nodes = prefab.nodes();
  std::vector<GameObject*> objects(nodes.size(), nullptr);
  const RectTransformHandler* rect = RectTransformHandler::Get();

  world->SuspendCallbacks();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const NodeData& n = nodes[i];
    std::unique_ptr<Transform> transform;
    if (n.rect.is_object() && rect) transform = rect->create();
    GameObject* go = world->CreateGameObject(n.name, scene, std::move(transform));
    objects[i] = go;
    go->SetTag(n.tag);
    go->SetLayer(n.layer);
    if (!n.active) go->SetActive(false);
    Transform* t = go->transform();
    // The parser appends a parent before its children, so objects[n.parent] is already filled
    // here.
    if (n.parent >= 0) t->SetParent(objects[static_cast<size_t>(n.parent)]->transform(), false);
    t->SetLocalPosition(n.position);
    t->SetLocalRotation(Quat::Euler(n.euler));
    t->SetLocalScale(n.scale);
    if (n.rect.is_object() && rect) {
      ReadContext ctx;
      ctx.errors = errors;
      ctx.file = *n.file;
      ctx.objectPath = n.path;
      ctx.field = "Transform.Rect";
      ctx.store = store;
      rect->apply(*t, n.rect, ctx);
    }
  }

  // Components first, then fields, so a reference can name a component added later in the file.
  struct Made {
    Component* component;
    const ComponentData* data;
    const NodeData* node;
  };
  std::vector<Made> made;
  made.reserve(nodes.size() * 2);
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (const ComponentData& c : nodes[i].components) {
      Component* comp = nullptr;
      // The object already has its transform, so a Transform entry writes to that one instead of
      // adding a second.
      if (c.type->type == std::type_index(typeid(Transform))) {
        comp = objects[i]->transform();
      } else {
        comp = objects[i]->AddComponent(c.type->createComponent());
      }
      made.push_back(Made{comp, &c, &nodes[i]});
    }
  }
  ReadContext ctx;
  ctx.errors = errors;
  ctx.nodes = &objects;
  ctx.store = store;
  for (const Made& m : made) {
    void* obj = m.data->type->castComponent(m.component);
    ctx.objectPath = m.node->path;
    for (const FieldValue& f : m.data->fields) {
      ctx.file = *f.file;
      ctx.field = m.data->type->name;
      ctx.field += '.';
      ctx.field += f.field->name;
      f.field->read(obj, f.value, ctx);
    }
    // The first test asks whether the file gave a value, not whether it is true; with none given
    // the component keeps its own default.
    if (m.data->enabled && m.data->type->setEnabled) m.data->type->setEnabled(*m.component, *m.data->enabled);
  }

  // World position and rotation are set after SetParent, so the parent's own placement does not
  // shift them.
  for (int r : prefab.roots()) {
    GameObject* go = objects[static_cast<size_t>(r)];
    if (place.parent) go->transform()->SetParent(place.parent, place.worldPositionStays);
    if (place.position) go->transform()->SetPosition(*place.position);
    if (place.rotation) go->transform()->SetRotation(*place.rotation);
    roots.push_back(go);
  }
  // Held back until the roots are placed, so callbacks see final positions.
  world->ResumeCallbacks();
  return roots;
}

}  // namespace

void RectTransformHandler::Set(RectTransformHandler handler) { Handler() = std::move(handler); }

// A handler missing either function counts as none, and Build then skips Rect content.
const RectTransformHandler* RectTransformHandler::Get() {
  const RectTransformHandler& h = Handler();
  return h.create && h.apply ? &h : nullptr;
}

// Build makes every root, but only the first is returned; null means no World or a prefab without
// roots.
GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  Placement p;
  p.parent = parent;
  p.worldPositionStays = worldPositionStays;
  World* world = World::Current();
  auto roots = Build(prefab, world ? world->activeScene() : nullptr, p, nullptr);
  return roots.empty() ? nullptr : roots.front();
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Placement p;
  p.parent = parent;
  p.worldPositionStays = true;
  p.position = &position;
  p.rotation = &rotation;
  World* world = World::Current();
  auto roots = Build(prefab, world ? world->activeScene() : nullptr, p, nullptr);
  return roots.empty() ? nullptr : roots.front();
}

std::vector<GameObject*> InstantiateRoots(const Prefab& prefab, Scene& scene, ContentErrors* errors) {
  return Build(prefab, &scene, Placement{}, errors);
}

}  // namespace Engine
