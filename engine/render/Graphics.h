#pragma once
// Full-screen draws between render targets, through the current world's renderer (nothing on
// the null renderer).
//
//   Graphics::Blit(frame, mask.get(), *material, 0);  // material pass 0 from frame into mask
//   Graphics::Blit(frame, nullptr);                    // a plain copy to the screen
//
// The source is bound as `_MainTex` with `_MainTex_TexelSize` = (1 / w, 1 / h, w, h); the pass
// number is the float property `_Pass`, which a multi-pass shader branches on. Into a render
// texture a blit replaces the contents (cleared to transparent black first); onto the screen it
// draws over what is there with the shader's blending. With a `region` (0..1 of the destination)
// only that part is cleared and drawn, from the same part of the source.

#include <memory>

namespace Engine {

class Material;
struct Rect;
class RenderTexture;
class Texture;

class Graphics {
 public:
  static void Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination,
                   const Material& material, int pass = 0);
  static void Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination);
  static void Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination,
                   const Material& material, int pass, const Rect& region);
};

}  // namespace Engine
