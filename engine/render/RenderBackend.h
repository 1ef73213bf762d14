#pragma once
// What the RenderSystem asks of a graphics API. The GL backend draws; the null backend does
// nothing, so headless runs pay nothing for rendering.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace Engine {

class Mesh;
class Material;
class MaterialPropertyBlock;
class RenderTexture;
class Draw2D;

struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  const MaterialPropertyBlock* block = nullptr;  // may be empty
  Matrix4x4 model{1.0f};
};

// Per-camera state every draw of the pass shares.
struct PassState {
  Matrix4x4 view{1.0f};
  Matrix4x4 projection{1.0f};
  Vector3 cameraPosition{0.0f};
  Vector3 lightDirection{0.0f, 1.0f, 0.0f};  // towards the light, world space
  Color lightColor = Color::Black();
  Color ambient = Color::Black();
  bool invertCulling = false;  // the view mirrors the world (a reflection): front faces wind the other way
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // True for the backend that draws nothing: the render system then skips all its work.
  virtual bool isNull() const = 0;
  virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
  // Binds the target (null: the screen), sets the viewport in pixels and clears as asked.
  virtual void BeginPass(const RenderTexture* target, const Rect& viewport, CameraClearFlags clear,
                         const Color& background) = 0;
  virtual void Draw(const DrawItem& item, const PassState& pass) = 0;
  // Draws the 2D list over the whole screen, in order.
  virtual void DrawOverlay(const Draw2D& list, int screenWidth, int screenHeight) = 0;
  // Copies pixels (RGBA8, rows bottom to top) of the target (null: the screen).
  virtual bool ReadPixels(const RenderTexture* target, int x, int y, int w, int h, uint8_t* rgba) = 0;
  // Waits until the GPU finished the submitted work (benchmarks and read-backs).
  virtual void Finish() {}
  // Hands the submitted work to the GPU without waiting (what a swap does; off-screen surfaces
  // have none).
  virtual void Flush() {}
  // Statistics of the last frame.
  int drawCalls = 0;
  int64_t triangles = 0;
};

class NullRenderBackend final : public RenderBackend {
 public:
  bool isNull() const override { return true; }
  void BeginFrame(int, int) override {}
  void BeginPass(const RenderTexture*, const Rect&, CameraClearFlags, const Color&) override {}
  void Draw(const DrawItem&, const PassState&) override {}
  void DrawOverlay(const Draw2D&, int, int) override {}
  bool ReadPixels(const RenderTexture*, int, int, int, int, uint8_t*) override { return false; }
};

}  // namespace Engine
