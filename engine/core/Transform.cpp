/*
 * Keeps each transform's local pose as the source of truth and derives world values from it on
 * demand. Setters store a local value and mark the subtree dirty; world getters go through
 * UpdateCache, which refreshes dirty ancestors first. World setters convert their argument into
 * the parent's space and end in the local setters. Reparenting edits the sibling and root lists,
 * the scene pointers and the pose together, then lets the world settle the active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::MarkDirty() {
  hasChanged = true;
  OnTransformChanged();  // every change, even to an already dirty pose (rect layouts adopt writes)
  if (dirty_) return;    // descendants of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

// Recurses up through dirty ancestors, so after a read no clean transform sits below a dirty one.
// MarkDirty relies on that when it stops at a dirty node. Siblings stay dirty until they are read
// themselves.
void Transform::UpdateCache() const {
  if (!dirty_) return;
  // translate(t) * mat4_cast(q), then scale(s), written out: the translation and rotation
  // products only add zero terms, so the columns are the rotation's scaled and the position.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  Matrix4x4 local;
  local[0] = Vector4(r[0], 0.0f) * localScale_.x;
  local[1] = Vector4(r[1], 0.0f) * localScale_.y;
  local[2] = Vector4(r[2], 0.0f) * localScale_.z;
  local[3] = Vector4(localPosition_, 1.0f);
  if (parent_) {
    parent_->UpdateCache();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // A plain per-axis product: parent 2 and local 3 on x give 6, whatever the rotations in
    // between.
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing here keeps rounding from building up when Rotate multiplies onto the stored
  // rotation again and again.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  UpdateCache();
  return Vector3(localToWorld_[3]);
}

Quaternion Transform::rotation() const {
  UpdateCache();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  UpdateCache();
  return lossyScale_;
}

// The reference points at the cache, so its contents change when a later read refreshes a moved
// transform.
const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateCache();
  return localToWorld_;
}

namespace {

// Inverses of recently asked matrices. Bodies that physics moves write world poses under parents
// that rarely move, and a 4x4 inverse costs far more than comparing 64 bytes. A slot is keyed by
// the matrix itself (the owner only picks the slot), so a hit is exactly what glm::inverse gives.
const Matrix4x4& InverseOf(const Transform* owner, const Matrix4x4& m) {
  struct Slot {
    Matrix4x4 matrix{0.0f};
    Matrix4x4 inverse{0.0f};
    bool used = false;
  };
  // One table per thread, so lookups need no lock. The returned reference lasts only until another
  // matrix takes the slot, which is why worldToLocalMatrix hands out a copy.
  thread_local std::array<Slot, 64> slots;
  const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(owner)) * 0x9E3779B97F4A7C15ull;
  // Shifting a 64-bit hash right by 58 leaves its top six bits, an index from 0 to 63 that fits
  // the 64 slots. Two owners sharing a slot only cost a recomputation.
  Slot& slot = slots[static_cast<size_t>(hash >> 58)];
  if (!slot.used || std::memcmp(&slot.matrix, &m, sizeof m) != 0) {
    slot.matrix = m;
    slot.inverse = glm::inverse(m);
    slot.used = true;
  }
  return slot.inverse;
}

}  // namespace

Matrix4x4 Transform::worldToLocalMatrix() const { return InverseOf(this, localToWorldMatrix()); }

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Solves parent * local = q for local. Under a parent turned 90 degrees about y, a world turn of
// 120 about y is stored as 30.
void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// The w of 1 lets the matrix's translation apply; TransformVector passes 0 to leave it out while
// keeping rotation and scale.
Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return glm::inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

// Self turns the delta by the rotation but does not scale it, so the distance moved is in world
// units either way.
void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion r = Quat::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  const Quaternion r = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 dir = worldPosition - position();
  // A target at this position gives no direction, so the rotation is left as it is.
  if (glm::length(dir) < kEpsilon) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes one name at a time: "Body/Head" looks for Body among the children, then Head among Body's.
// Empty parts are skipped, so "Body//Head" finds the same, and an empty path returns this
// transform. The first match in sibling order is followed without trying later namesakes.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* c : current->children_) {
      if (!c->IsDestroying() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as its own child here, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject* go = gameObject();
  if (go->IsDestroying() || (parent && parent->gameObject()->IsDestroying())) {
    Log::Error("SetParent: '" + go->name() + "' or its new parent is being destroyed");
    return;
  }
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + go->name() + "' cannot become a child of its own descendant");
    return;
  }
  // Read before any link changes, since afterwards these would be computed through the new parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  if (go->world_) go->world_->NoteHierarchyChange();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else if (go->scene_) {
    go->scene_->RemoveRoot(go);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    Scene* scene = parent_->gameObject()->scene_;
    if (scene != go->scene_) {
      // The scene pointer is stored on each object, so crossing scenes has to rewrite it for the
      // whole subtree.
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = scene;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    }
  } else if (go->scene_) {
    go->scene_->AddRoot(go);
  }

  if (worldPositionStays) {
    if (parent_) {
      // The fields are written directly so that the subtree is marked once, below, and not once
      // per value.
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      const Vector3 ps = parent_->lossyScale();
      // World scale 6 under parent scale 2 gives local 3; a parent scale near zero keeps the world
      // value and avoids the division.
      auto safeDiv = [](float a, float b) { return std::abs(b) < kEpsilon ? a : a / b; };
      localScale_ = Vector3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                            safeDiv(worldScale.z, ps.z));
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;  // force the subtree walk even if this node was already dirty
  MarkDirty();
  // The new parent may be inactive where the old one was not, or the reverse.
  if (go->world_) go->world_->PropagateActive(*go);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const GameObject* go = gameObject();
  return go->scene_ ? go->scene_->RootIndex(go) : 0;
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* list = nullptr;
  if (parent_) {
    if (World* w = gameObject()->world()) w->NoteHierarchyChange();
    OnTransformChanged();  // the place among siblings decides row layouts
    list = &parent_->children_;
    auto it = std::find(list->begin(), list->end(), this);
    list->erase(it);
    // Clamped after the removal, so the index counts the other siblings. With three children,
    // SetAsLastSibling's huge index becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
    return;
  }
  GameObject* go = gameObject();
  if (!go->scene_) return;
  go->scene_->RemoveRoot(go);
  index = std::clamp(index, 0, go->scene_->rootCount());
  go->scene_->AddRoot(go, index);
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace Engine
