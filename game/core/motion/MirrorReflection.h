#pragma once
// A flat mirror through this object's position, facing its up: each frame, before the cameras
// draw, a hidden camera renders the main camera's view reflected in that plane into a square
// texture, published to shaders as "_ReflectionTex" (the ice samples it at its screen position).
// An oblique near plane on the mirror (raised by `_ClipPlaneOffset`) keeps what lies below it out
// of the picture. Renders only while QualitySettings::reflections() is on; otherwise the texture is
// withdrawn and the ice draws as before, at the same cost.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/IPreRender.h"

namespace Engine {
class Camera;
class RenderTexture;
}  // namespace Engine

namespace Frostline::Utility {

class MirrorReflection : public Engine::Behaviour, public Engine::IPreRender {
 public:
  int _TextureSize = 512;
  float _ClipPlaneOffset = 0.0f;
  Engine::LayerMask _ReflectLayers{Engine::LayerMask::Everything};
  // How far the reflection reaches (0: as far as the main camera sees). What is reflected far off
  // is a few pixels at a grazing angle; leaving it out saves most of the second view's draws.
  float _MaxDistance = 0.0f;
  FL_FIELDS(_TextureSize, _ClipPlaneOffset, _ReflectLayers, _MaxDistance)

  static constexpr const char* kTextureName = "_ReflectionTex";

  void OnPreRender(Engine::RenderSystem& renderer) override;

  // The reflection of world space in the plane (normal, d): points with dot(normal, p) + d = 0 stay.
  static Engine::Matrix4x4 ReflectionMatrix(const Engine::Vector3& normal, float d);

  Engine::Camera* reflectionCamera() const { return camera_.Get(); }
  const std::shared_ptr<Engine::RenderTexture>& texture() const { return texture_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Withdraw();

  Engine::Ref<Engine::Camera> camera_;
  std::shared_ptr<Engine::RenderTexture> texture_;
  bool published_ = false;
  // Set while a reflection renders: a mirror seen in a mirror does not render again.
  static inline bool insideRendering_ = false;
};

}  // namespace Frostline::Utility
