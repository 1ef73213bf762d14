/*
 * Rebuilds the road mesh on demand: mesh() compares the path version of the creator on the same
 * object with the one last built from, and settings changes force a rebuild.
 */
#include "engine/path/RoadMeshCreator.h"

#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"

namespace Engine {

RoadMeshCreator::RoadMeshCreator() = default;
RoadMeshCreator::~RoadMeshCreator() = default;

void RoadMeshCreator::Awake() { built_ = false; }

void RoadMeshCreator::SetSettings(const RoadMeshSettings& settings) {
  settings_ = settings;
  built_ = false;
}

RoadMeshData& RoadMeshCreator::mesh() {
  const PathCreator* creator = gameObject() ? gameObject()->GetComponent<PathCreator>() : nullptr;
  if (creator) {
    // pathVersion() re-samples a stale path first, so the comparison sees pending anchor edits.
    const uint32_t version = creator->pathVersion();
    if (!built_ || version != pathVersion_) Rebuild();
  }
  // Without a PathCreator this is the mesh as last built, or an empty one.
  return mesh_;
}

void RoadMeshCreator::Rebuild() {
  const PathCreator* creator = gameObject() ? gameObject()->GetComponent<PathCreator>() : nullptr;
  if (!creator) return;
  BuildRoadMesh(creator->path(), settings_, mesh_);
  pathVersion_ = creator->pathVersion();
  built_ = true;
}

}  // namespace Engine
