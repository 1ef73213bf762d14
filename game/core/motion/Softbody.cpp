#include "game/core/motion/Softbody.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Frostline::Utility {

void Softbody::Start() {
  Engine::MeshFilter* filter = GetComponentInChildren<Engine::MeshFilter>(true);
  Engine::Mesh* mesh = filter ? filter->mesh() : nullptr;  // this object's own copy
  if (!mesh) return;
  filter_ = filter;

  Engine::Rigidbody* anchor = GetComponentInParent<Engine::Rigidbody>(true);
  for (Engine::Rigidbody* rb : GetComponentsInChildren<Engine::Rigidbody>(true)) {
    if (rb->gameObject() == gameObject()) continue;
    Engine::Transform* t = rb->transform();
    for (Engine::ConfigurableJoint* joint : rb->gameObject()->GetComponents<Engine::ConfigurableJoint>()) {
      joint->transform()->SetLocalPosition(joint->transform()->localPosition() * Scale);
      joint->SetConnectedBody(anchor);
    }
    // The base is taken once the places are scaled, so the mesh starts in its rest shape.
    bodies_.push_back(Body{Engine::Ref<Engine::Transform>(t), t->localPosition()});
  }
  moved_.assign(bodies_.size(), Engine::Vector3(0.0f));
  if (bodies_.empty()) return;

  Engine::Transform* self = transform();
  Engine::Transform* meshT = filter->transform();
  rest_ = mesh->vertices;
  owner_.assign(rest_.size(), 0);
  for (size_t v = 0; v < rest_.size(); ++v) {
    const Engine::Vector3 p = self->InverseTransformPoint(meshT->TransformPoint(rest_[v]));
    float best = -1.0f;
    for (size_t b = 0; b < bodies_.size(); ++b) {
      const Engine::Vector3 d = p - bodies_[b].base;
      const float d2 = glm::dot(d, d);
      if (best < 0.0f || d2 < best) {  // the first in list order on a tie
        best = d2;
        owner_[v] = static_cast<int>(b);
      }
    }
  }
  // Displacements are measured in this object's space; the vertices live in the mesh's.
  const Engine::Quaternion rel = glm::inverse(self->rotation()) * meshT->rotation();
  const Engine::Vector3 s = meshT->localScale();
  undo_ = glm::scale(Engine::Matrix4x4(1.0f), Engine::Vector3(1.0f) / s) * glm::mat4_cast(glm::inverse(rel));
}

void Softbody::FixedUpdate() {
  Engine::MeshFilter* filter = filter_.Get();
  if (!filter || bodies_.empty()) return;
  bool changed = false;
  for (size_t b = 0; b < bodies_.size(); ++b) {
    const Engine::Transform* t = bodies_[b].transform.Get();
    const Engine::Vector3 d = t ? Engine::Vector3(undo_ * Engine::Vector4(t->localPosition() - bodies_[b].base, 0.0f))
                                : Engine::Vector3(0.0f);
    changed = changed || d.x != moved_[b].x || d.y != moved_[b].y;
    moved_[b] = d;
  }
  // Bodies at rest (asleep, mostly) leave the shape as it is: no rewrite, no upload.
  if (!changed) return;
  Engine::Mesh* mesh = filter->mesh();
  for (size_t v = 0; v < rest_.size(); ++v) {
    const Engine::Vector3& d = moved_[static_cast<size_t>(owner_[v])];
    mesh->vertices[v] = Engine::Vector3(rest_[v].x + d.x, rest_[v].y + d.y, rest_[v].z);
  }
  mesh->MarkDirty();
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::Softbody)
