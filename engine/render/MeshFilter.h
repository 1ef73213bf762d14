#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Meshes are shared by default.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMeshDesc.h"

namespace Engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  // This filter's own copy, made on first use, for code that bends one object's mesh.
  Mesh* mesh() {
    if (sharedMesh && !own_) {
      sharedMesh = std::make_shared<Mesh>(*sharedMesh);
      own_ = true;
    }
    return sharedMesh.get();
  }
  void SetMesh(std::shared_ptr<Mesh> m) {
    sharedMesh = std::move(m);
    own_ = false;
  }
  // The procedural description the mesh was built from (content's "mesh" field), if any.
  const ProceduralMeshDesc& procedural() const { return procedural_; }
  void SetProcedural(ProceduralMeshDesc spec) {
    procedural_ = std::move(spec);
    SetMesh(procedural_.Build());
  }

 private:
  bool own_ = false;
  ProceduralMeshDesc procedural_;
};

}  // namespace Engine
