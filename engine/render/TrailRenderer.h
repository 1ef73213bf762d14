#pragma once
// A ribbon behind a moving object: it records the object's position each frame while `emitting`
// and drops points older than `time` seconds; colours and widths run from the newest point
// (start) to the oldest (end).

#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
 public:
  TrailRenderer();
  float time = 1.0f;
  float minVertexDistance = 0.05f;
  bool emitting = true;
  float startWidth = 0.2f, endWidth = 0.0f;
  Color startColor = Color::White(), endColor = Color::White().WithAlpha(0.0f);

  // Removes every recorded point.
  void Clear() {
    points_.clear();
    first_ = 0;
  }
  int positionCount() const { return static_cast<int>(points_.size() - first_); }

  const Mesh* PrepareMesh(const Camera& camera, Matrix4x4& model) override;
  bool worldSpace() const override { return true; }

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    float time;
  };
  // Recorded points are points_[first_...], oldest first; dropped ones are reclaimed when the
  // vector is full, so a trail of steady length allocates nothing.
  std::vector<Point> points_;
  size_t first_ = 0;
  Mesh mesh_;
  std::vector<Vector3> world_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
};

}  // namespace Engine
