#pragma once
// Base of everything a camera draws: materials (shared, or an instanced copy), a property block,
// and the mesh to draw this frame. Enabled renderers on active objects register themselves.
// A behaviour, so generated renderers (trails, particles) can follow the frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Camera;
class StaticBatcher;

// Named sorting layers, lowest first. "Default" is 0 unless listed; unknown names sort as 0.
class SortingLayers {
 public:
  static void Set(std::vector<std::string> namesInOrder);
  static int ValueOf(const std::string& name);
};

class Renderer : public Behaviour {
 public:
  Renderer();
  ~Renderer() override;

  // Materials by sub-mesh; the first is `sharedMaterial`.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  std::shared_ptr<Material> sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
  }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of the first material, made on first use, so changing it leaves
  // other renderers alone.
  Material* material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  // Per-renderer overrides on top of the materials (no material copy).
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // Draw order within a queue (sprites, text, particles): by sorting layer (see
  // SortingLayers), then sortingOrder; higher draws later.
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The mesh to draw for `camera` and its local-to-world matrix; null to draw nothing.
  // Generated renderers (lines, trails, particles, text, sprites) rebuild their mesh here.
  virtual const Mesh* PrepareMesh(const Camera& camera, Matrix4x4& model) = 0;
  // Whether the mesh is already in world space (lines, trails, particles ignore the transform).
  virtual bool worldSpace() const { return false; }
  // The shared mesh drawn as it is (no per-frame rebuild), so it may join a static batch.
  virtual bool batchable() const { return false; }

  // Registered renderers (enabled, object active), in registration order.
  static const std::vector<Renderer*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  MaterialPropertyBlock block_;
  bool instanced_ = false;

 private:
  friend class StaticBatcher;
  // What the static batcher last saw of this renderer, and the batch it is drawn in (0: none).
  struct BatchTrack {
    Matrix4x4 model{0.0f};
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    const Material* material = nullptr;
    int layer = -1;
    int stillFrames = 0;
    uint32_t batchSlot = 0;
    uint64_t batchId = 0;
  } batchTrack_;
};

}  // namespace Engine
