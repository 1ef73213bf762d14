#pragma once
// Draws the frame: every enabled camera by ascending depth (phase 7, OnRender), then the 2D
// overlay (OnPresent). Opaque draws go first in queue order; transparent ones (queue >= 3000)
// follow back to front. With the null backend it does nothing at all.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Draw2D.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/UIRenderGraphics.h"

namespace Engine {

class Camera;
class IPreRender;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Shader;
class Texture;

class RenderSystem : public System {
 public:
  static constexpr int kOrder = 1000;  // after other systems' OnRender work (canvases draw later)
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>());

  RenderBackend& backend() { return *backend_; }
  bool isNull() const { return backend_->isNull(); }
  // Whether `world` draws pictures at all (false headless, or without a render system): work that
  // only shows in a picture can be skipped, never what play depends on.
  static bool Draws(const World* world);
  Draw2D& overlay() { return overlay_; }
  // The UI toolkit's backend drawing into this overlay (measures only on the null backend).
  UIRenderGraphics& uiGraphics() { return uiGraphics_; }

  void OnRender() override;
  void OnPresent() override;

  // Draws one camera now into its target (through its image effect when it has one).
  void RenderCamera(Camera& camera);
  // Hooks run each frame before the cameras draw, in the order added (see IPreRender).
  void AddPreRender(IPreRender& hook);
  void RemovePreRender(IPreRender& hook);
  // Draws one camera now into its target with every renderer's material replaced by one of this
  // shader (the replacement's own property values; renderers' blocks are ignored).
  void RenderCameraWithShader(Camera& camera, const std::shared_ptr<Shader>& shader);
  // Whether any renderer on a layer of `layerMask` would be drawn by `camera` this frame (in its
  // frustum, whatever its culling mask): lets an effect skip a frame with nothing to work on.
  bool AnyVisible(const Camera& camera, uint32_t layerMask);
  // The same question, also giving the part of the camera's output those renderers' bounds cover
  // (0..1 of the output, bottom left origin; the whole output when one reaches behind the camera),
  // so an effect can work on that part alone.
  bool VisibleBox(const Camera& camera, uint32_t layerMask, Rect& box);
  // A full-screen draw of `source` into `destination` (null: the screen); see Graphics::Blit.
  void Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination,
            const Material& material, int pass);
  // The same draw limited to `region` (0..1 of the destination), sampling the same part of the
  // source; into a render texture only that region is cleared and replaced.
  void Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination,
            const Material& material, int pass, const Rect& region);

  // Reads the screen (null target) or a render texture; rows bottom to top. False on the null
  // backend.
  bool ReadPixels(const RenderTexture* target, int& width, int& height, std::vector<uint8_t>& rgba);
  // Writes the screen as a PNG (top row first). False with a log line on failure.
  bool SaveScreenshot(const std::string& path);

  // Still scenery merged into few draws (see StaticBatcher); on by default.
  StaticBatcher& staticBatcher() { return batcher_; }
  bool staticBatching = true;

  int drawCalls() const { return backend_->drawCalls; }
  int64_t triangles() const { return backend_->triangles; }

 private:
  struct Queued {
    DrawItem item;
    int queue;
    int order;
    float depth;  // view distance, for the back-to-front pass
    const void* sortKey;
    uint32_t seq;  // submission order, the last tie-break (sorting must not allocate)
  };
  void DrawCamera(Camera& camera, const RenderTexture* target, const Material* replacement);
  void Queue(const DrawItem& item, int order, float depth);
  void EnsureFrame();
  template <typename Visit>
  bool ForEachVisible(const Camera& camera, uint32_t layerMask, const Visit& visit);

  std::unique_ptr<RenderBackend> backend_;
  std::unordered_map<const Camera*, std::shared_ptr<RenderTexture>> effectTargets_;
  std::unordered_map<const Shader*, std::shared_ptr<Material>> replacements_;
  std::shared_ptr<Mesh> blitQuad_;
  std::shared_ptr<Mesh> regionQuad_;  // blitQuad_ with the UVs of the last region blit
  MaterialPropertyBlock blitBlock_;
  Draw2D overlay_;
  UIRenderGraphics uiGraphics_;
  std::vector<Camera*> cameras_;
  std::vector<IPreRender*> preRenders_;
  std::vector<Queued> opaque_, transparent_;
  StaticBatcher batcher_;
  bool frameBegun_ = false;
};

}  // namespace Engine
