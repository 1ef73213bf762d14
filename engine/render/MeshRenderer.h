#pragma once
// Draws the MeshFilter's mesh of its object with its materials.

#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  const Mesh* PrepareMesh(const Camera& camera, Matrix4x4& model) override;
  bool batchable() const override { return true; }
  // The filter's shared mesh and the object's local-to-world matrix (null without a mesh).
  const Mesh* CurrentMesh(Matrix4x4& model);

 private:
  MeshFilter* filter_ = nullptr;
};

}  // namespace Engine
