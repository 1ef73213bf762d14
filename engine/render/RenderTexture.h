#pragma once
// A texture cameras can render into: colour plus an optional depth buffer.
// Its `pixels` stay empty; ReadPixels (RenderSystem) copies the GPU result back.

#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, bool depth = true) : depth_(depth) {
    width_ = width;
    height_ = height;
  }
  ~RenderTexture() override { GpuGarbage::Release(framebuffer); }
  bool hasDepth() const { return depth_; }
  bool isRenderTexture() const override { return true; }

  mutable GpuHandle framebuffer;

 private:
  bool depth_;
};

}  // namespace Engine
