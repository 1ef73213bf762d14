#pragma once
// The UI toolkit's drawing backend on the renderer: canvas quads and text runs go into a Draw2D
// overlay list in the order the canvases emit them, and text is measured with the same FreeType
// layout that draws it, so preferred sizes match what appears on screen.
//
//   UISystem::Install(world).SetGraphics(&renderSystem.uiGraphics());   // InstallStandardSystems does it
//   rawImage->textureHandle = UIRenderGraphics::Handle(renderTexture.get());
//
// Texture and font keys resolve through RenderAssets: content-store keys, or the renderer's own
// names ("Textures/Logo"; "Latin", "Chinese"); an empty font key is the default face (Latin with
// the Chinese fallback). A key that finds nothing logs once and draws plain colour / the default font.
// With a null renderer nothing is drawn, but text is still measured with the real fonts, so layout
// is the same headless and on screen.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UIGraphics.h"

namespace Engine {

class Draw2D;
class Font;
class Texture;

class UIRenderGraphics final : public UIGraphics {
 public:
  // Draws into `target`; with `draws` false (null renderer) only measures.
  explicit UIRenderGraphics(Draw2D& target, bool draws = true) : target_(&target), draws_(draws) {}

  // The run-time handle of a texture (render textures included) for RawImage::textureHandle and
  // UITexture::handle. The texture must outlive its use.
  static uintptr_t Handle(const Texture* texture) { return reinterpret_cast<uintptr_t>(texture); }

  bool draws() const override { return draws_; }
  void DrawQuad(const UIQuad& quad) override;
  void DrawText(const UITextRun& run) override;
  Vector2 MeasureText(std::string_view font, float fontSize, std::string_view text,
                      float lineSpacing = 1.0f) override;
  Vector2 TextureSize(const UITexture& texture) override;

  // The face a font key resolves to (the default face for an empty or unknown key).
  Font* ResolveFont(std::string_view key);
  // The texture a key or handle names; null for an empty or missing one.
  const Texture* ResolveTexture(const UITexture& texture);
  // The shader a quad's key names; null (plain overlay) for a missing one.
  const Shader* ResolveShader(std::string_view key);

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

  void EmitText(const UITextRun& run, const TextSettings& st, Vector2 offset, const Color& color);

  Draw2D* target_;
  bool draws_;
  KeyMap<std::shared_ptr<Font>> fonts_;
  KeyMap<std::shared_ptr<Texture>> textures_;  // null entries remember missing keys (one log line)
  KeyMap<std::shared_ptr<Shader>> shaders_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace Engine
