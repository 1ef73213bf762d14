/*
 * Supplies the shared mesh of the object's MeshFilter together with the object's local-to-world
 * matrix. The result is the same for any camera.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

const Mesh* MeshRenderer::PrepareMesh(const Camera&, Matrix4x4& model) { return CurrentMesh(model); }

const Mesh* MeshRenderer::CurrentMesh(Matrix4x4& model) {
  // The filter is cached, and looked up again only while there is none or when the cached one
  // belongs to another object.
  if (!filter_ || filter_->gameObject() != gameObject()) filter_ = GetComponent<MeshFilter>();
  if (!filter_ || !filter_->sharedMesh) return nullptr;
  model = transform()->localToWorldMatrix();
  return filter_->sharedMesh.get();
}

}  // namespace Engine
