#pragma once
// A UIGraphics backend that keeps the frame's draw list in memory (tests, benchmarks, headless).
// Commands are reused between frames so a steady frame allocates nothing.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/UIGraphics.h"

namespace Engine {

class RecordingUIGraphics : public UIGraphics {
 public:
  struct Command {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    Vector2 corners[4];
    Color color;
    std::string texture;  // key, or "#<handle>" for run-time textures
    Rect uv;
    bool clipped = false;
    Rect clip;
    // Quads a mesh modifier changed.
    std::string shader;
    Vector2 uv2[4]{};
    Color cornerTint[4]{Color::White(), Color::White(), Color::White(), Color::White()};
    // Text only.
    std::string text;
    std::string font;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool outline = false;
    Color outlineColor;

    // Axis-aligned bounds of the corners.
    Rect bounds() const;
  };

  void Begin(int screenWidth, int screenHeight) override;
  void DrawQuad(const UIQuad& quad) override;
  void DrawText(const UITextRun& run) override;
  Vector2 TextureSize(const UITexture& texture) override;

  // Known sprite sizes, for SetNativeSize.
  void SetTextureSize(const std::string& key, Vector2 size) { sizes_[key] = size; }

  size_t size() const { return count_; }
  const Command& operator[](size_t i) const { return commands_[i]; }
  // Index of the first command with this text or texture key, or -1.
  int Find(std::string_view textOrTexture) const;
  void Clear() { count_ = 0; }

 private:
  Command& Next();
  std::vector<Command> commands_;
  size_t count_ = 0;
  std::unordered_map<std::string, Vector2> sizes_;
};

}  // namespace Engine
