#pragma once
// A component on a camera's object that post-processes what the camera drew. The render system
// then draws the camera into a screen-sized texture and hands it over; the effect must fill
// `destination` (null: the screen, or the camera's own target) itself, usually with Graphics::Blit.
// A camera takes the first effect on its object, and only while that one is enabled.

#include <memory>

namespace Engine {

class RenderTexture;

class IImageEffect {
 public:
  virtual ~IImageEffect() = default;
  virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source, const RenderTexture* destination) = 0;
};

}  // namespace Engine
