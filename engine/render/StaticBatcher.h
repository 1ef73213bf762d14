#pragma once
// Scenery drawn in few draws: mesh renderers that have stood still for a while are merged into
// one world-space mesh per material, layer, sorting order and patch of ground, and drawn as one.
// Nothing is marked by hand: whatever stops moving joins, and a member that moves, changes mesh,
// material, layer or property block, or goes away dissolves its batch (the rest join a new one
// once they have stood still again). Costs one pass over the renderers per camera.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace Engine {

class Material;
class Renderer;

class StaticBatcher {
 public:
  // Frames a renderer must stand still before it is batched.
  static constexpr int kStillFrames = 30;
  // Side of the square patches of ground (XZ) a batch covers, so distant ones can be culled.
  static constexpr float kPatchSize = 40.0f;
  // Larger meshes are drawn on their own (merging copies the vertices).
  static constexpr size_t kMaxMemberVertices = 4096;
  // Meshes of dissolved batches kept for the next ones formed.
  static constexpr size_t kMaxSpareMeshes = 16;

  struct Batch {
    uint64_t id = 0;  // 0: a free slot
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;
    int layer = 0;
    int order = 0;
    size_t members = 0;
    size_t seen = 0;  // members met in this pass
    bool broken = false;
  };

  // Tracks every renderer, dissolves batches whose members changed or went away and forms new
  // ones. Call before drawing a camera.
  void Update();
  // Whether `r` is drawn by a live batch (and so must not be drawn on its own).
  bool Batched(const Renderer& r) const;
  // Slots in use have a non-zero id.
  const std::vector<Batch>& batches() const { return batches_; }
  // Drops every batch (renderers are tracked afresh).
  void Clear();

 private:
  struct Candidate {
    const Material* material;
    int layer, order;
    int64_t patchX, patchZ;
    Renderer* renderer;
    size_t index;  // in the renderers' order
  };
  void Dissolve(Batch& b);
  void Reserve(Mesh& m, size_t begin, size_t end) const;
  bool Eligible(Renderer& r, const Mesh*& mesh, Matrix4x4& model) const;
  void Form();

  std::vector<Batch> batches_;
  std::vector<Candidate> candidates_;
  std::vector<std::shared_ptr<Mesh>> spare_;
  uint64_t nextId_ = 0;
  bool newlyStill_ = false;
};

}  // namespace Engine
