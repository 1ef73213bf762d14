#pragma once
// The drawing interface canvases draw through. The renderer implements it; RecordingUIGraphics
// records the calls for tests and benchmarks. Textures and fonts are opaque keys or handles so the
// UI binds to whatever the renderer loads.

#include <cstdint>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/text/TextAnchor.h"

namespace Engine {

// A texture reference: a content key, or a run-time handle (render textures) when `handle` != 0.
struct UITexture {
  std::string_view key;
  uintptr_t handle = 0;
  bool empty() const { return key.empty() && handle == 0; }
};

// One textured, coloured quad in screen pixels (origin bottom left).
struct UIQuad {
  Vector2 corners[4];  // bottom left, top left, top right, bottom right
  Color color;         // final colour, group alpha applied
  UITexture texture;   // empty: plain colour
  Rect uv{0, 0, 1, 1};
  bool clipped = false;
  Rect clip;  // axis-aligned screen rectangle the quad is cut to, when clipped
  // Set by mesh modifiers (IMeshModifier): a shader key drawn instead of the plain UI shader,
  // and the extra per-corner data it reads (same corner order).
  std::string_view shader;
  Vector2 uv2[4]{};
  // Set by mesh modifiers: per-corner tints multiplied into `color` (same corner order), for
  // gradients.
  bool cornerTinted = false;
  Color cornerTint[4]{Color::White(), Color::White(), Color::White(), Color::White()};
};

// A run of text laid out inside a screen rectangle.
struct UITextRun {
  std::string_view text;
  std::string_view font;  // font key
  float fontSize = 14;    // in screen pixels
  float lineSpacing = 1;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Vector2 corners[4];  // the text rectangle, as UIQuad
  bool outline = false;
  Color outlineColor;
  Vector2 outlineDistance{1, -1};  // in screen pixels
  bool clipped = false;
  Rect clip;
};

class UIGraphics {
 public:
  virtual ~UIGraphics() = default;

  // False for a backend that shows nothing (the null renderer's): canvases are then laid out but
  // not walked for drawing.
  virtual bool draws() const { return true; }
  // Called once per frame around the canvases' draw calls.
  virtual void Begin(int /*screenWidth*/, int /*screenHeight*/) {}
  virtual void End() {}
  virtual void DrawQuad(const UIQuad& quad) = 0;
  virtual void DrawText(const UITextRun& run) = 0;
  // Size of the text block at this font size (lines split at '\n'). The default is monospace:
  // each code point advances 0.5 x size, each line is `size` x lineSpacing tall.
  virtual Vector2 MeasureText(std::string_view font, float fontSize, std::string_view text,
                              float lineSpacing = 1.0f);
  // Pixel size of a sprite or texture, for native sizes; (0, 0) when unknown.
  virtual Vector2 TextureSize(const UITexture& /*texture*/) { return Vector2(0.0f); }

  // The monospace measure above, for any backend that has no font yet.
  static Vector2 MonospaceMeasure(float fontSize, std::string_view text, float lineSpacing = 1.0f);
};

}  // namespace Engine
