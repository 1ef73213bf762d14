#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Engine {

bool StaticBatcher::Eligible(Renderer& r, const Mesh*& mesh, Matrix4x4& model) const {
  if (!r.batchable() || !r.gameObject() || r.sharedMaterials.size() != 1 || !r.propertyBlock().isEmpty() ||
      r.sortingLayerName != "Default")
    return false;
  const Material* mat = r.sharedMaterials[0].get();
  if (!mat || !mat->shader() || mat->renderQueue() >= RenderQueue::Transparent) return false;
  mesh = static_cast<MeshRenderer&>(r).CurrentMesh(model);
  return mesh && !mesh->indices.empty() && mesh->subMeshCount() == 1 && mesh->uv2.empty() &&
         mesh->vertices.size() <= kMaxMemberVertices;
}

// Room for the members' arrays at once instead of growing by doubling as they are appended.
void StaticBatcher::Reserve(Mesh& m, size_t begin, size_t end) const {
  size_t vertices = 0, indices = 0;
  bool normals = false, uv = false, colors = false;
  for (size_t i = begin; i < end; ++i) {
    const Mesh& member = *candidates_[i].renderer->batchTrack_.mesh;
    vertices += member.vertices.size();
    indices += member.indices.size();
    normals |= !member.normals.empty();
    uv |= !member.uv.empty();
    colors |= !member.colors.empty();
  }
  m.vertices.reserve(vertices);
  if (normals) m.normals.reserve(vertices);
  if (uv) m.uv.reserve(vertices);
  if (colors) m.colors.reserve(vertices);
  m.indices.reserve(indices);
}

bool StaticBatcher::Batched(const Renderer& r) const {
  const auto& t = r.batchTrack_;
  return t.batchId != 0 && t.batchSlot < batches_.size() && batches_[t.batchSlot].id == t.batchId &&
         !batches_[t.batchSlot].broken;
}

void StaticBatcher::Dissolve(Batch& b) {
  // Its mesh is filled again by the next batch formed, keeping its arrays' room and its GPU buffer,
  // unless someone else still holds it.
  if (b.mesh && b.mesh.use_count() == 1 && spare_.size() < kMaxSpareMeshes) {
    if (spare_.capacity() < kMaxSpareMeshes) spare_.reserve(kMaxSpareMeshes);
    spare_.push_back(std::move(b.mesh));
  }
  b = {};
}

void StaticBatcher::Clear() {
  batches_.clear();
  spare_.clear();
  newlyStill_ = false;
}

void StaticBatcher::Update() {
  for (Batch& b : batches_) b.seen = 0;
  newlyStill_ = false;
  for (Renderer* r : Renderer::all()) {
    auto& t = r->batchTrack_;
    const Mesh* mesh = nullptr;
    Matrix4x4 model(1.0f);
    const bool eligible = Eligible(*r, mesh, model);
    const Material* mat = eligible ? r->sharedMaterials[0].get() : nullptr;
    const int layer = eligible ? r->gameObject()->layer() : -1;
    const bool same = eligible && t.mesh == mesh && t.meshVersion == mesh->version() && t.material == mat &&
                      t.layer == layer && t.model == model;
    const bool inBatch = t.batchId != 0 && t.batchSlot < batches_.size() && batches_[t.batchSlot].id == t.batchId;
    if (!same) {
      if (inBatch) batches_[t.batchSlot].broken = true;
      const bool firstSeen = t.mesh == nullptr;
      t = {};
      if (eligible) {
        t.model = model;
        t.mesh = mesh;
        t.meshVersion = mesh->version();
        t.material = mat;
        t.layer = layer;
        // Scenery marked static needs no proof that it stands still; once it has moved, it waits.
        if (firstSeen && r->gameObject()->isStatic()) {
          t.stillFrames = kStillFrames;
          newlyStill_ = true;
        }
      }
      continue;
    }
    if (inBatch) {
      ++batches_[t.batchSlot].seen;
    } else if (t.batchId != 0) {
      t.batchId = 0;  // its batch ended because another member changed: it may join a new one
      newlyStill_ |= t.stillFrames >= kStillFrames;
    } else if (t.stillFrames < kStillFrames && ++t.stillFrames == kStillFrames) {
      newlyStill_ = true;
    }
  }
  // A member that moved, changed or went away (disabled or destroyed) ends its batch.
  for (Batch& b : batches_)
    if (b.id != 0 && (b.broken || b.seen != b.members)) Dissolve(b);
  if (newlyStill_) Form();
}

void StaticBatcher::Form() {
  candidates_.clear();
  size_t index = 0;
  for (Renderer* r : Renderer::all()) {
    const auto& t = r->batchTrack_;
    if (t.stillFrames < kStillFrames) {
      ++index;
      continue;
    }
    const Vector3 at = Vector3(t.model * Vector4(t.mesh->bounds().center, 1.0f));
    candidates_.push_back({t.material, t.layer, r->sortingOrder, int64_t(std::floor(at.x / kPatchSize)),
                           int64_t(std::floor(at.z / kPatchSize)), r, index++});
  }
  auto key = [](const Candidate& c) { return std::tie(c.material, c.layer, c.order, c.patchX, c.patchZ); };
  // The renderers' own order breaks ties, as a stable sort would keep it (which allocates a buffer).
  std::sort(candidates_.begin(), candidates_.end(), [&](const Candidate& a, const Candidate& b) {
    return std::tie(a.material, a.layer, a.order, a.patchX, a.patchZ, a.index) <
           std::tie(b.material, b.layer, b.order, b.patchX, b.patchZ, b.index);
  });
  for (size_t begin = 0, end = 0; begin < candidates_.size(); begin = end) {
    end = begin + 1;
    while (end < candidates_.size() && key(candidates_[end]) == key(candidates_[begin])) ++end;
    if (end - begin < 2) continue;  // alone: nothing to save
    // Already one batch of exactly these: nothing new. Otherwise newcomers join: the batches
    // of this key end and one batch takes them all.
    bool unchanged = true;
    for (size_t i = begin; i < end && unchanged; ++i) {
      const Renderer& r = *candidates_[i].renderer;
      unchanged = Batched(r) && r.batchTrack_.batchId == candidates_[begin].renderer->batchTrack_.batchId;
    }
    if (unchanged && batches_[candidates_[begin].renderer->batchTrack_.batchSlot].members == end - begin) continue;
    for (size_t i = begin; i < end; ++i)
      if (Batched(*candidates_[i].renderer)) Dissolve(batches_[candidates_[i].renderer->batchTrack_.batchSlot]);
    size_t slot = 0;
    while (slot < batches_.size() && batches_[slot].id != 0) ++slot;
    if (slot == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[slot];
    b.id = ++nextId_;
    if (spare_.empty()) {
      b.mesh = std::make_shared<Mesh>("StaticBatch");
    } else {
      b.mesh = std::move(spare_.back());
      spare_.pop_back();
      b.mesh->Clear();
    }
    Reserve(*b.mesh, begin, end);
    b.material = candidates_[begin].material;
    b.layer = candidates_[begin].layer;
    b.order = candidates_[begin].order;
    b.members = end - begin;
    b.seen = b.members;
    for (size_t i = begin; i < end; ++i) {
      auto& t = candidates_[i].renderer->batchTrack_;
      b.mesh->Append(*t.mesh, t.model);
      t.batchSlot = uint32_t(slot);
      t.batchId = b.id;
    }
  }
}

}  // namespace Engine
