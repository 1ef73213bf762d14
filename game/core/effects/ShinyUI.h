#pragma once
// The shine sweep for a UI graphic: each rebuild packs, per corner of the graphic's rectangle,
// the band position with the band's look and the sweep position, as Shiny does for meshes.

#include <array>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/ui/IMeshModifier.h"

namespace Frostline::App::Effect {

class ShinyUI : public Engine::Behaviour, public Engine::IMeshModifier {
 public:
  float _Speed = 1.0f;
  float _Interval = 0.0f;
  float _Rotation = 0.0f;
  float _Width = 0.15f;
  float _Softness = 1.0f;
  float _Brightness = 1.0f;
  float _Highlight = 1.0f;
  float _Timer = 0.0f;
  FL_FIELDS(_Speed, _Interval, _Rotation, _Width, _Softness, _Brightness, _Highlight, _Timer)

  // Packed values of a vertex at `local` within a rectangle of this origin and size.
  Engine::Vector2 PackVertex(Engine::Vector2 local, Engine::Vector2 rectMin, Engine::Vector2 rectSize) const;
  // The packed values of the graphic's corners (bottom left, top left, top right, bottom right)
  // as of the last rebuild.
  const std::array<Engine::Vector2, 4>& vertexData() const { return vertexData_; }
  bool verticesDirty() const { return dirty_; }

  // Every quad the graphic draws gets the shine shader and, per corner, the packed values of
  // where that corner lies within the graphic's rectangle.
  void ModifyQuad(Engine::UIQuad& quad, const Engine::UIDrawContext& ctx) override;
  static constexpr const char* kShader = "Shaders/Shiny";

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Rebuild();
  std::array<Engine::Vector2, 4> vertexData_{};
  bool dirty_ = true;
};

}  // namespace Frostline::App::Effect
