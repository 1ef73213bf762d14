/*
 * Records draw calls as a flat list in call order. Begin resets the count but keeps the entries,
 * and Next hands out old ones before growing the list, so each draw method has to overwrite what
 * an earlier frame left behind.
 */
#include "engine/ui/RecordingUIGraphics.h"

#include <algorithm>
#include <charconv>

namespace Engine {

Rect RecordingUIGraphics::Command::bounds() const {
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RecordingUIGraphics::Begin(int, int) { count_ = 0; }

RecordingUIGraphics::Command& RecordingUIGraphics::Next() {
  if (count_ == commands_.size()) commands_.emplace_back();
  // The reference holds only until a later call grows the vector, so fill it in before calling
  // Next again.
  return commands_[count_++];
}

void RecordingUIGraphics::DrawQuad(const UIQuad& quad) {
  Command& c = Next();
  c.kind = Command::Kind::Quad;
  std::copy(std::begin(quad.corners), std::end(quad.corners), c.corners);
  c.color = quad.color;
  if (quad.texture.handle != 0) {
    char buf[24] = "#";
    // A handle of 42 is stored as "#42". The buffer fits the sign and the 20 digits of the largest
    // 64-bit value, and the end pointer marks the length.
    const auto end = std::to_chars(buf + 1, buf + sizeof(buf), quad.texture.handle).ptr;
    c.texture.assign(buf, end);
  } else {
    c.texture.assign(quad.texture.key);
  }
  c.uv = quad.uv;
  c.clipped = quad.clipped;
  c.clip = quad.clip;
  c.shader.assign(quad.shader);
  std::copy(std::begin(quad.uv2), std::end(quad.uv2), c.uv2);
  // Untinted quads get white explicitly, as a reused entry may hold old tints.
  for (int i = 0; i < 4; ++i) c.cornerTint[i] = quad.cornerTinted ? quad.cornerTint[i] : Color::White();
  // Emptied so Find cannot match text from an earlier frame.
  c.text.clear();
  c.font.clear();
}

void RecordingUIGraphics::DrawText(const UITextRun& run) {
  Command& c = Next();
  c.kind = Command::Kind::Text;
  std::copy(std::begin(run.corners), std::end(run.corners), c.corners);
  c.color = run.color;
  c.texture.clear();
  c.uv = Rect{0, 0, 1, 1};
  c.clipped = run.clipped;
  c.clip = run.clip;
  c.shader.clear();
  c.text.assign(run.text);
  c.font.assign(run.font);
  c.fontSize = run.fontSize;
  c.alignment = run.alignment;
  c.outline = run.outline;
  c.outlineColor = run.outlineColor;
}

Vector2 RecordingUIGraphics::TextureSize(const UITexture& texture) {
  auto it = sizes_.find(std::string(texture.key));
  // Looked up by key alone; an unregistered key gives zero, which image sizing treats as unknown.
  return it == sizes_.end() ? Vector2(0.0f) : it->second;
}

int RecordingUIGraphics::Find(std::string_view textOrTexture) const {
  // Stops at count_, since entries beyond it belong to earlier frames.
  for (size_t i = 0; i < count_; ++i) {
    const Command& c = commands_[i];
    if (c.text == textOrTexture || c.texture == textOrTexture) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace Engine
