#pragma once
// A small scene that shows what the renderer can do (lit meshes, rim light, vertex colours,
// text, lines, trails, particles, overlay), for screenshots that check the renderer by eye.

namespace Frostline {

class RenderDemo {
 public:
  // Builds the scene in the current world's active scene.
  static void Build();
};

}  // namespace Frostline
