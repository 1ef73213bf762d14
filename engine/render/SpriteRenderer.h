#pragma once
// Draws a sprite as a quad in the object's XY plane, facing -Z, tinted by `color`, at its own
// size or stretched to `size`.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // Drawn size in world units; zero: the sprite's own size.
  Vector2 size{0.0f};

  const Mesh* PrepareMesh(const Camera& camera, Matrix4x4& model) override;

 private:
  Mesh mesh_;
};

}  // namespace Engine
