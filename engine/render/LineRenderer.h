#pragma once
// A strip through `positions`, widened towards the camera, with colours and widths interpolated
// from start to end.

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer();
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();

  void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
  int positionCount() const { return static_cast<int>(positions.size()); }
  // Room for a line of up to `points` points and its mesh, so one that grows while it is drawn
  // allocates nothing until it passes them.
  void Reserve(size_t points);

  const Mesh* PrepareMesh(const Camera& camera, Matrix4x4& model) override;
  bool worldSpace() const override { return true; }

  // Builds a camera-facing ribbon through world points (shared with the trail renderer).
  static void BuildRibbon(Mesh& mesh, const std::vector<Vector3>& points, const std::vector<float>& widths,
                          const std::vector<Color>& colors, const Vector3& cameraPosition, bool loop);

 private:
  Mesh mesh_;
  std::vector<Vector3> world_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
};

}  // namespace Engine
