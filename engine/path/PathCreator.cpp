/*
 * Samples lazily: path() compares the bezier's version with the last sampled one and rebuilds only
 * when needed.
 */
#include "engine/path/PathCreator.h"

namespace Engine {

PathCreator::PathCreator() = default;
PathCreator::~PathCreator() = default;

const VertexPath& PathCreator::path() const {
  if (!sampled_ || sampledVersion_ != bezier_.version()) Resample();
  return vertexPath_;
}

void PathCreator::SetSettings(const VertexPathSettings& settings) {
  settings_ = settings;
  sampled_ = false;
}

void PathCreator::Resample() const {
  vertexPath_ = VertexPath(bezier_, transform(), settings_);
  sampledVersion_ = bezier_.version();
  sampled_ = true;
  ++resamples_;
  // The sampling is marked current first, so a callback that only calls path() gets the new path
  // without recursing.
  if (onPathUpdated_) onPathUpdated_();
}

}  // namespace Engine
