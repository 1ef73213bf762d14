#include "game/core/motion/SkinnedMeshScaler.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace Frostline::Utility {

void SkinnedMeshScaler::Awake() {
  auto* filter = GetComponent<Engine::MeshFilter>();
  if (!filter || !filter->sharedMesh) return;
  // The filter's own copy: the shared mesh (built once for every part of that shape) stays as it is.
  Engine::Mesh& mesh = *filter->mesh();
  for (Engine::Vector3& v : mesh.vertices) v *= _Scale;
  // Normals take the inverse scale, so a flattened part still shades as its new shape.
  for (Engine::Vector3& n : mesh.normals) {
    for (int i = 0; i < 3; ++i)
      if (_Scale[i] != 0.0f) n[i] /= _Scale[i];
    const float len = glm::length(n);
    if (len > 1e-6f) n /= len;
  }
  mesh.MarkDirty();
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::SkinnedMeshScaler)
