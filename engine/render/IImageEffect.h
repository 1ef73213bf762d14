#pragma once
// A component on a camera's object that post-processes what the camera drew. The render system
// then draws the camera into a screen-sized texture and hands it over; the effect must fill
// `destination` (null: the screen, or the camera's own target) itself, usually with Graphics::Blit.
// A camera takes the first effect on its object, and only while that one is enabled, and only in
// frames the effect wants (WantsImage): otherwise the camera draws straight to its output, which
// spares the full-screen target and the copies when the effect would change nothing.
// An effect that only adds to the frame (DrawsOver) spares them always: the camera draws straight
// to its output and the effect gets no source, only the output to draw over. Such an effect may
// draw into targets of its own in OnBeforeDraw, before the camera draws, so that on a rasteriser
// that finishes a target's work whenever drawing switches to another, the camera's scene and what
// the effect draws over it are one piece of work.

#include <memory>

namespace Engine {

class Camera;
class RenderTexture;

class IImageEffect {
 public:
  virtual ~IImageEffect() = default;
  virtual bool WantsImage(const Camera& camera) {
    (void)camera;
    return true;
  }
  virtual bool DrawsOver() const { return false; }
  virtual void OnBeforeDraw(const Camera& camera) { (void)camera; }
  virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source, const RenderTexture* destination) = 0;
};

}  // namespace Engine
