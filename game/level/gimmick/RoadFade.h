#pragma once
// The road's distance fade over its vertex pairs: gone `back` metres behind the skater, full up
// to `forward` ahead, fading in over the next FadeDistance. The skater moves a little each step,
// so a step repaints only the pairs the two edges passed instead of the whole strip.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace Frostline::App::Game::Gimmick {

class RoadFade {
 public:
  static constexpr float FadeDistance = 5.0f;

  // The colour of a pair at course distance `x` for a skater at `d`.
  static Engine::Color ColorAt(float x, float d, float forward, float back);

  // The course distance of each pair, in strip order (any order of distances).
  void SetDistances(std::vector<float> distances);
  const std::vector<float>& distances() const { return dist_; }

  // Paints both vertices of each pair (`colors` holds two per pair) for a skater at `d`, as
  // ColorAt would everywhere; true when any colour changed.
  bool Apply(float d, float forward, float back, std::vector<Engine::Color>& colors);

  // The strip's triangles (`strip`, three indices each) regrouped into `out` for the road's two
  // draws: first those the opaque draw keeps a pixel of (a corner's alpha, times `alphaScale`, at
  // or above `cutoff`), then those the fading draw blends (a corner under it and not all gone).
  // Returns how many indices the first group has. A triangle leaves out of a draw only pixels that
  // draw would discard or blend to nothing, so the picture stays as drawing the whole strip twice.
  static uint32_t SplitTriangles(const std::vector<uint32_t>& strip, const std::vector<Engine::Color>& colors,
                                 float alphaScale, float cutoff, std::vector<uint32_t>& out);

 private:
  bool Paint(size_t pair, float d, float forward, float back, std::vector<Engine::Color>& colors) const;

  std::vector<float> dist_;
  std::vector<uint32_t> byDist_;   // pair indices in order of distance
  std::vector<float> sortedDist_;  // their distances
  bool painted_ = false;
  float paintedAt_ = 0.0f, paintedForward_ = 0.0f, paintedBack_ = 0.0f;
};

}  // namespace Frostline::App::Game::Gimmick
