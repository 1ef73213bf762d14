/*
 * Sends events down an object's subtree, searches it by name or path, sets its layer and static
 * flags, and fetches common components. The subtree helpers in the unnamed namespace are recursive
 * and visit a parent before its children, taking siblings in index order. Both SendEvent overloads
 * share one walk and differ only in the handler interface they look for and the call they make on
 * it. Look-ups report a miss as null, so callers test the result before use.
 */
#include "game/core/ext/SceneObjectExtension.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ext/IReceiveEvent.h"

namespace Frostline::Ext {

namespace {
// Handler picks the interface to search for and deliver makes the call. With handlers on A's child
// B and on B's child C, sending to A reaches B but not C, while B's siblings are still visited.
template <class Handler, class Deliver>
void Send(Engine::GameObject& go, const Deliver& deliver) {
  const auto handlers = go.GetComponents<Handler>();
  if (!handlers.empty()) {
    // Every handler on the same object gets the event, not just the first.
    for (Handler* h : handlers) deliver(*h);
    return;
  }
  Engine::Transform* t = go.transform();
  for (int i = 0; i < t->childCount(); ++i) Send<Handler>(*t->GetChild(i)->gameObject(), deliver);
}

// Depth-first: a match deep under the first child wins over a direct second child of the same
// name.
Engine::GameObject* FindBelow(Engine::Transform& t, std::string_view name) {
  if (t.gameObject()->name() == name) return t.gameObject();
  for (int i = 0; i < t.childCount(); ++i) {
    if (Engine::GameObject* found = FindBelow(*t.GetChild(i), name)) return found;
  }
  return nullptr;
}

void SetLayerBelow(Engine::Transform& t, int layer) {
  t.gameObject()->SetLayer(layer);
  for (int i = 0; i < t.childCount(); ++i) SetLayerBelow(*t.GetChild(i), layer);
}
void SetStaticBelow(Engine::Transform& t, bool value) {
  t.gameObject()->SetStatic(value);
  for (int i = 0; i < t.childCount(); ++i) SetStaticBelow(*t.GetChild(i), value);
}
}  // namespace

void SceneObjectExtension::SendEvent(Engine::GameObject& go) {
  Send<IReceiveEvent>(go, [](IReceiveEvent& h) { h.OnReceive(); });
}

void SceneObjectExtension::SendEvent(Engine::GameObject& go, const std::any& value) {
  // A separate interface from the one without a value, so an object that implements only
  // IReceiveEvent doesn't stop this walk.
  Send<IRecieveEventObject>(go, [&value](IRecieveEventObject& h) { h.OnReceive(value); });
}

Engine::GameObject* SceneObjectExtension::FindObject(Engine::GameObject& parent, std::string_view name) {
  return FindBelow(*parent.transform(), name);
}

Engine::GameObject* SceneObjectExtension::FindEx(Engine::GameObject& parent, std::string_view path) {
  Engine::Transform* t = parent.transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void SceneObjectExtension::SetLayer(Engine::GameObject& go, int layer, bool withChildren) {
  if (withChildren) {
    SetLayerBelow(*go.transform(), layer);
  } else {
    go.SetLayer(layer);
  }
}

void SceneObjectExtension::SetActiveChild(Engine::GameObject& go, bool active) {
  Engine::Transform* t = go.transform();
  // Leaves the object's own active flag alone, as well as the flags of deeper descendants.
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(active);
}

void SceneObjectExtension::SetStatic(Engine::GameObject& go, bool value) { SetStaticBelow(*go.transform(), value); }

Engine::RectTransform* SceneObjectExtension::GetRectTransform(const Engine::GameObject& go) {
  // Null when the object's transform is not a RectTransform.
  return dynamic_cast<Engine::RectTransform*>(go.transform());
}
Engine::Image* SceneObjectExtension::GetImage(const Engine::GameObject& go) { return go.GetComponent<Engine::Image>(); }
Engine::Button* SceneObjectExtension::GetButton(const Engine::GameObject& go) {
  return go.GetComponent<Engine::Button>();
}
Engine::Text* SceneObjectExtension::GetText(const Engine::GameObject& go) { return go.GetComponent<Engine::Text>(); }
Engine::Text* SceneObjectExtension::GetChildText(const Engine::GameObject& go) {
  return go.GetComponentInChildren<Engine::Text>(true);
}
Engine::Rigidbody* SceneObjectExtension::GetRigidbody(const Engine::GameObject& go) {
  return go.GetComponent<Engine::Rigidbody>();
}
Engine::Rigidbody2D* SceneObjectExtension::GetRigidbody2D(const Engine::GameObject& go) {
  return go.GetComponent<Engine::Rigidbody2D>();
}
Engine::SpriteRenderer* SceneObjectExtension::GetSpriteRenderer(const Engine::GameObject& go) {
  return go.GetComponent<Engine::SpriteRenderer>();
}

}  // namespace Frostline::Ext
