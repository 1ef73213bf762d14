#pragma once
// Marks a course object as having a road and keeps the road's mesh data in step with the path
// of the PathCreator on the same object.

#include "engine/core/Component.h"
#include "engine/path/RoadMesh.h"

namespace Engine {

class RoadMeshCreator : public Component {
 public:
  RoadMeshCreator();
  ~RoadMeshCreator() override;

  const RoadMeshSettings& settings() const { return settings_; }
  void SetSettings(const RoadMeshSettings& settings);

  // The mesh of the path on this object (built on first use and after the path changed).
  RoadMeshData& mesh();
  // Rebuilds from the path now (colours are reset to the settings' colour).
  void Rebuild();

 protected:
  void Awake() override;

 private:
  RoadMeshSettings settings_;
  RoadMeshData mesh_;
  bool built_ = false;
  uint32_t pathVersion_ = 0;
};

}  // namespace Engine
