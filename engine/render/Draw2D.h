#pragma once
// Immediate 2D drawing for the frame's last pass: the fade, the developer menu and the UI
// toolkit's canvases all submit here, and everything is drawn in submission order after the
// cameras, over the whole screen.
//
// Coordinates are screen pixels with the origin at the bottom left (the same as Input). Each
// call appends quads to one list; consecutive quads with the same texture and clip rect share a
// draw. The list is cleared after it is presented, so submit again every frame (from OnGUI, or
// from a System's OnRender for canvases).
//
//   Draw2D& d = Draw2D::Get();
//   d.FillRect({0, 0, Screen::width(), Screen::height()}, Color(0, 0, 0, fade));   // full-screen tint
//   d.DrawTexture(logo, {100, 100, 256, 256}, Color::White());
//   d.Label("Score 12", {20, 1080, 300, 40}, 32, Color::White(), TextAnchor::MiddleLeft);
//   if (d.Button("Reset", {20, 20, 200, 60})) ...                                 // pointer up inside
//   d.PushClip({0, 0, 320, 568}); ... d.PopClip();                                // scroll views

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class Texture;
class Font;
class Shader;

class Draw2D {
 public:
  struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
    Vector2 uv2;  // extra per-vertex data for a quad's own shader (zero for the plain overlay)
  };
  struct Command {
    const Engine::Texture* texture = nullptr;  // null: white
    Engine::Rect clip;                         // pixels; width < 0 means no clip
    const Engine::Shader* shader = nullptr;    // null: the overlay's own shader
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  // The overlay of the current world's RenderSystem (a standalone list when there is none).
  static Draw2D& Get();

  // --- Primitives -----------------------------------------------------------------------------
  // A quad with per-corner colours (bottom-left, bottom-right, top-right, top-left).
  void Quad(const Engine::Rect& r, const Texture* tex, const Vector4& uvRect, const Color& bl,
            const Color& br, const Color& tr, const Color& tl);
  // A quad with four arbitrary corners (rotated images), same corner order.
  void QuadPoints(const Vector2 (&corners)[4], const Texture* tex, const Vector4& uvRect,
                  const Color (&colors)[4]);
  // The same drawn with its own shader (null: the overlay's), which receives `uv2` per corner.
  void QuadPoints(const Vector2 (&corners)[4], const Texture* tex, const Vector4& uvRect,
                  const Color (&colors)[4], const Shader* shader, const Vector2 (&uv2)[4]);
  void FillRect(const Engine::Rect& r, const Color& color);
  // `uvRect` is u0, v0, u1, v1 (default: the whole texture).
  void DrawTexture(const std::shared_ptr<Engine::Texture>& tex, const Engine::Rect& r, const Color& tint,
                   const Vector4& uvRect = Vector4(0, 0, 1, 1));
  void DrawTexture(const Engine::Texture* tex, const Engine::Rect& r, const Color& tint,
                   const Vector4& uvRect = Vector4(0, 0, 1, 1));
  // Text laid out in `box`; returns the text's preferred size.
  Vector2 DrawText(std::string_view utf8, const Engine::Rect& box, const TextSettings& settings,
                   const Color& color);
  void Label(std::string_view utf8, const Engine::Rect& box, int size, const Color& color,
             TextAnchor alignment = TextAnchor::UpperLeft);
  // A plain button: a panel and a centred label. True on the frame the pointer is released inside.
  bool Button(std::string_view label, const Engine::Rect& box, int size = 28);

  // --- Clipping -------------------------------------------------------------------------------
  void PushClip(const Engine::Rect& r);  // intersected with the current clip
  void PopClip();

  // --- The list -------------------------------------------------------------------------------
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  void Clear();

 private:
  Command& CommandFor(const Engine::Texture* tex, const Engine::Shader* shader = nullptr);
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Command> commands_;
  std::vector<Engine::Rect> clips_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace Engine
