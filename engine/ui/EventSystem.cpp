/*
 * Turns each frame's pointer input into handler calls on scene objects. OnFrameBegin runs Press,
 * Move and Release in that order, so a press and release within one frame still produce a complete
 * sequence. The three share data_, the event handed to handlers, and pressed_, which Press sets
 * and Release clears. A target is found by a raycast followed by a walk up its parents to the
 * first object with a live handler, and Execute then delivers to that object alone.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

// Casts the component to the interface that matches `type`; the comma expression lets each void
// handler call return true. False means the component lacks that interface.
bool Send(EventTriggerType type, Component& c, PointerEventData& e) {
  switch (type) {
    case EventTriggerType::PointerDown:
      if (auto* h = ComponentCast<IPointerDownHandler>(&c)) return h->OnPointerDown(e), true;
      break;
    case EventTriggerType::PointerUp:
      if (auto* h = ComponentCast<IPointerUpHandler>(&c)) return h->OnPointerUp(e), true;
      break;
    case EventTriggerType::PointerClick:
      if (auto* h = ComponentCast<IPointerClickHandler>(&c)) return h->OnPointerClick(e), true;
      break;
    case EventTriggerType::InitializePotentialDrag:
      if (auto* h = ComponentCast<IInitializePotentialDragHandler>(&c)) {
        return h->OnInitializePotentialDrag(e), true;
      }
      break;
    case EventTriggerType::BeginDrag:
      if (auto* h = ComponentCast<IBeginDragHandler>(&c)) return h->OnBeginDrag(e), true;
      break;
    case EventTriggerType::Drag:
      if (auto* h = ComponentCast<IDragHandler>(&c)) return h->OnDrag(e), true;
      break;
    case EventTriggerType::EndDrag:
      if (auto* h = ComponentCast<IEndDragHandler>(&c)) return h->OnEndDrag(e), true;
      break;
    case EventTriggerType::Max:
      break;
  }
  return false;
}

// Same mapping as Send, but without calling anything. The two switches must stay in step, or
// GetEventHandler could pick an object to which Execute delivers nothing.
bool Implements(EventTriggerType type, const Component& c) {
  switch (type) {
    case EventTriggerType::PointerDown:
      return ComponentCast<const IPointerDownHandler>(&c);
    case EventTriggerType::PointerUp:
      return ComponentCast<const IPointerUpHandler>(&c);
    case EventTriggerType::PointerClick:
      return ComponentCast<const IPointerClickHandler>(&c);
    case EventTriggerType::InitializePotentialDrag:
      return ComponentCast<const IInitializePotentialDragHandler>(&c);
    case EventTriggerType::BeginDrag:
      return ComponentCast<const IBeginDragHandler>(&c);
    case EventTriggerType::Drag:
      return ComponentCast<const IDragHandler>(&c);
    case EventTriggerType::EndDrag:
      return ComponentCast<const IEndDragHandler>(&c);
    case EventTriggerType::Max:
      break;
  }
  return false;
}

bool Handles(EventTriggerType type, const Component& c) {
  if (!c.isActiveAndEnabled() || c.IsDestroying()) return false;
  // A trigger is judged by its current listeners before the interfaces are tried.
  if (const auto* t = ComponentCast<const EventTrigger>(&c)) return t->Handles(type);
  return Implements(type, c);
}

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::Current();
  return w ? w->GetSystem<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  EventSystem* es = current();
  return es && es->IsPointerOverUI();
}

bool EventSystem::IsPointerOverUI() const {
  // Casts afresh instead of reading data_, which only changes while a press is processed, so
  // hovering with no button down counts too.
  return RaycastAt(world_->input().pointerPosition(), nullptr) != nullptr;
}

bool EventSystem::HasHandler(EventTriggerType type, const GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  for (const auto& c : go.components()) {
    if (Handles(type, *c)) return true;
  }
  return false;
}

bool EventSystem::Execute(EventTriggerType type, GameObject* go, PointerEventData& e) {
  if (!go || !go->activeInHierarchy()) return false;
  bool any = false;
  // By index: a handler may add components (the list may grow while we walk it).
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    // Tested per component as the walk reaches it, so one disabled by an earlier handler is
    // skipped.
    if (!Handles(type, *c)) continue;
    if (auto* t = ComponentCast<EventTrigger>(c)) {
      t->Invoke(type, e);
      any = true;
    } else {
      any = Send(type, *c, e) || any;
    }
  }
  return any;
}

GameObject* EventSystem::GetEventHandler(EventTriggerType type, GameObject* go) {
  // The walk starts at `go` itself; a null `go` ends it at once and gives null.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler(type, *t->gameObject())) return t->gameObject();
  }
  return nullptr;
}

GameObject* EventSystem::ExecuteHierarchy(EventTriggerType type, GameObject* go, PointerEventData& e) {
  GameObject* target = GetEventHandler(type, go);
  if (target) Execute(type, target, e);
  return target;
}

GameObject* EventSystem::RaycastAt(Vector2 p, ICanvasCamera** camera) const {
  const UISystem* ui = world_->GetSystem<UISystem>();
  if (!ui) return nullptr;
  const UISystem::Hit hit = ui->Raycast(p);
  // Left unwritten when the world has no UISystem, so a caller must initialise its pointer first,
  // as Press does.
  if (camera) *camera = hit ? hit.canvas->eventCamera() : nullptr;
  return hit.gameObject();
}

void EventSystem::OnFrameBegin() {
  const InputState& in = world_->input();
  // Idle frames stop here. pressed_ is part of the test so that an open press still reaches the
  // release check after the button has gone quiet.
  if (!enabled || (!in.pointerDown() && !in.pointerHeld() && !in.pointerUp() && !pressed_)) return;
  if (UISystem* ui = world_->GetSystem<UISystem>()) ui->UpdateLayoutIfChanged();
  const Vector2 p = in.pointerPosition();
  if (in.pointerDown()) Press(p);
  // Runs on the release frame too, so the last stretch of movement reaches the drag handler before
  // EndDrag.
  if (pressed_ && (in.pointerHeld() || in.pointerUp())) Move(p);
  // A button that is no longer held also ends the press, so a missed up event does not leave
  // pressed_ set.
  if (pressed_ && (in.pointerUp() || !in.pointerHeld())) Release(p);
}

void EventSystem::Press(Vector2 p) {
  // The reset also restores useDragThreshold, which a handler may have cleared during the previous
  // press.
  data_ = PointerEventData{};
  data_.position = p;
  data_.pressPosition = p;
  data_.eligibleForClick = true;
  data_.clickTime = static_cast<float>(world_->time().unscaledTime);
  ICanvasCamera* camera = nullptr;
  GameObject* hit = RaycastAt(p, &camera);
  data_.pointerCurrentRaycast = hit;
  data_.rawPointerPress = hit;
  data_.pressEventCamera = camera;
  // Set even when nothing is hit: the press is then followed to its release, with no object to
  // press or drag.
  pressed_ = true;
  if (!hit) return;
  GameObject* pressed = ExecuteHierarchy(EventTriggerType::PointerDown, hit, data_);
  // With no down handler in the chain, the click handler is remembered instead, since Release only
  // clicks an object stored in pointerPress.
  if (!pressed) pressed = GetEventHandler(EventTriggerType::PointerClick, hit);
  data_.pointerPress = pressed;
  GameObject* drag = GetEventHandler(EventTriggerType::Drag, hit);
  data_.pointerDrag = drag;
  // Sent before any Move, because Move reads the useDragThreshold flag that this handler may
  // clear.
  if (drag) Execute(EventTriggerType::InitializePotentialDrag, drag, data_);
}

void EventSystem::Move(Vector2 p) {
  // Must come before position is overwritten. On the press frame both points are equal, so delta
  // is zero.
  data_.delta = p - data_.position;
  data_.position = p;
  GameObject* drag = data_.pointerDrag.Get();
  if (!drag) return;
  if (!data_.dragging) {
    // Straight distance from the press point, not the path travelled. With the default of 10,
    // going from (100, 100) to (106, 108) is exactly 10 and starts the drag; (106, 107) is about
    // 9.2 and does not.
    const bool far = glm::length(p - data_.pressPosition) >= pixelDragThreshold;
    if (data_.useDragThreshold && !far) return;
    Execute(EventTriggerType::BeginDrag, drag, data_);
    data_.dragging = true;
    // A drag that a parent takes over cancels the press below it.
    if (GameObject* press = data_.pointerPress.Get(); press && press != drag) {
      // Balances the earlier press. With pointerPress cleared below, Release sends this object
      // neither a second PointerUp nor a click. When press and drag are the same object this block
      // is skipped and the click stays possible.
      Execute(EventTriggerType::PointerUp, press, data_);
      data_.eligibleForClick = false;
      data_.pointerPress = nullptr;
      data_.rawPointerPress = nullptr;
    }
  }
  // A still pointer sends no Drag. On the frame a drag begins, BeginDrag and the first Drag can
  // both go out.
  if (data_.delta != Vector2(0.0f)) Execute(EventTriggerType::Drag, drag, data_);
}

void EventSystem::Release(Vector2 p) {
  data_.position = p;
  GameObject* hit = RaycastAt(p, nullptr);
  data_.pointerCurrentRaycast = hit;
  GameObject* press = data_.pointerPress.Get();
  if (press) Execute(EventTriggerType::PointerUp, press, data_);
  // Resolved again from what lies under the release point, so letting go over a different child of
  // the same button still clicks it.
  GameObject* click = GetEventHandler(EventTriggerType::PointerClick, hit);
  if (press && press == click && data_.eligibleForClick) {
    Execute(EventTriggerType::PointerClick, press, data_);
  }
  // The dragging test pairs EndDrag with an earlier BeginDrag; a press that stayed under the
  // threshold gets neither.
  if (GameObject* drag = data_.pointerDrag.Get(); drag && data_.dragging) {
    Execute(EventTriggerType::EndDrag, drag, data_);
  }
  // Only the object references and the drag flag are cleared. The positions and last raycast
  // remain readable through pointer().
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.dragging = false;
  pressed_ = false;
}

}  // namespace Engine
