#pragma once
// Outlines whatever is on the layer "Outline": before the camera draws, a hidden camera draws
// those objects white into a half-size mask; after it, the mask's blurred edge is drawn in the
// outline colour over the camera's frame, only in the part of the frame around those objects.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/IImageEffect.h"

namespace Engine {
class Material;
class RenderTexture;
class Shader;
}  // namespace Engine

namespace Frostline::App::Effect {

class OutlinePostEffect : public Engine::Behaviour, public Engine::IImageEffect {
 public:
  std::shared_ptr<Engine::Shader> _PostOutline;
  std::shared_ptr<Engine::Shader> _DrawSimple;
  float _LineWidth = 1.5f;
  Engine::Color _OutlineColor = Engine::Color(1, 0, 0, 1);
  FL_FIELDS(_PostOutline, _DrawSimple, _LineWidth, _OutlineColor)

  // Only frames with an outlined object in view: the others would come out unchanged.
  bool WantsImage(const Engine::Camera& camera) override;
  // The ring only adds to the frame, so the camera draws straight to its output (no copy).
  bool DrawsOver() const override { return true; }
  // Draws the mask of the frame about to be drawn.
  void OnBeforeDraw(const Engine::Camera& camera) override;
  void OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                     const Engine::RenderTexture* destination) override;

  Engine::Camera* outlineCamera() const { return outlineCamera_.Get(); }
  const std::shared_ptr<Engine::RenderTexture>& mask() const { return mask_; }
  // Screen pixels per density-independent pixel (dpi / 160, at least 1).
  static float Density();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EnsureTargets(int width, int height);

  // The outline camera lives on a sibling object, which may be destroyed before this one.
  Engine::Ref<Engine::Camera> mainCamera_;
  Engine::Ref<Engine::Camera> outlineCamera_;
  std::shared_ptr<Engine::RenderTexture> mask_;
  std::shared_ptr<Engine::Material> material_;
  Engine::Rect box_;  // the outlined objects' part of the frame (0..1), found by WantsImage
  bool maskReady_ = false;  // drawn for this frame by OnBeforeDraw
};

}  // namespace Frostline::App::Effect
