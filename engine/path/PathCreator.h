#pragma once
// Holds a bezier path for its game object and the vertex path sampled from it. The path lives in
// this object's local space; `path()` answers in world space through this object's transform and
// re-samples after any edit of the anchors or settings.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace Engine {

class PathCreator : public Component {
 public:
  PathCreator();
  ~PathCreator() override;

  // The anchors. Edits through the mutable accessor are noticed by the next `path()` call.
  const BezierPath& bezierPath() const { return bezier_; }
  BezierPath& bezierPath() { return bezier_; }
  void SetBezierPath(BezierPath path) { bezier_ = std::move(path); }

  // The sampled path in world space (re-sampled when the anchors or settings changed).
  const VertexPath& path() const;

  const VertexPathSettings& settings() const { return settings_; }
  void SetSettings(const VertexPathSettings& settings);
  // Re-samples now, e.g. after this object was rescaled.
  void Resample() const;
  // Counts re-samplings (after bringing the path up to date), so dependants know when to rebuild.
  uint32_t pathVersion() const {
    path();
    return resamples_;
  }

  // Called after each re-sampling (road meshes and placed objects follow the new course).
  void SetPathUpdated(std::function<void()> callback) { onPathUpdated_ = std::move(callback); }
  const std::function<void()>& pathUpdated() const { return onPathUpdated_; }

 private:
  BezierPath bezier_;
  VertexPathSettings settings_;
  mutable VertexPath vertexPath_;
  mutable uint32_t sampledVersion_ = 0;
  mutable bool sampled_ = false;
  mutable uint32_t resamples_ = 0;
  std::function<void()> onPathUpdated_;
};

}  // namespace Engine
