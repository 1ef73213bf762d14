/*
 * Keeps the alpha of a road strip's vertex pairs in step with a moving distance, and regroups the
 * strip's triangles by that alpha. SetDistances comes first, since it builds the sorted index that
 * Apply searches. Apply remembers the distance and ranges it last painted for, so the caller must
 * hand it the same colour buffer each time: a partial repaint trusts what the previous call left
 * there. SplitTriangles keeps no state and reads whatever colours it is given.
 */
#include "game/level/gimmick/RoadFade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Frostline::App::Game::Gimmick {

Engine::Color RoadFade::ColorAt(float x, float d, float forward, float back) {
  if (d - x >= back) return Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  if (x - d > forward) {
    // With `forward` 100, a pair 102 ahead gets (105 - 102) / 5 = 0.6, and one 105 or more ahead
    // gets 0.
    const float t = std::clamp((forward + FadeDistance - (x - d)) / FadeDistance, 0.0f, 1.0f);
    return Engine::Color(1.0f, 1.0f, 1.0f, t);
  }
  return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void RoadFade::SetDistances(std::vector<float> distances) {
  dist_ = std::move(distances);
  byDist_.resize(dist_.size());
  for (size_t i = 0; i < dist_.size(); ++i) byDist_[i] = static_cast<uint32_t>(i);
  std::stable_sort(byDist_.begin(), byDist_.end(), [&](uint32_t a, uint32_t b) { return dist_[a] < dist_[b]; });
  sortedDist_.resize(dist_.size());
  for (size_t i = 0; i < dist_.size(); ++i) sortedDist_[i] = dist_[byDist_[i]];
  // New distances make the old colours meaningless, so the next Apply must repaint everything.
  painted_ = false;
}

bool RoadFade::Paint(size_t pair, float d, float forward, float back, std::vector<Engine::Color>& colors) const {
  const Engine::Color c = ColorAt(dist_[pair], d, forward, back);
  Engine::Color& a = colors[2 * pair];
  // Alpha alone decides, since ColorAt gives white throughout, and the first vertex speaks for
  // both.
  if (a.a == c.a) return false;
  a = c;
  colors[2 * pair + 1] = c;
  return true;
}

bool RoadFade::Apply(float d, float forward, float back, std::vector<Engine::Color>& colors) {
  if (colors.size() < 2 * dist_.size()) return false;
  bool changed = false;
  const bool whole = !painted_ || forward != paintedForward_ || back != paintedBack_ || !std::isfinite(d) ||
                     !std::isfinite(paintedAt_);
  if (whole) {
    for (size_t i = 0; i < dist_.size(); ++i) changed |= Paint(i, d, forward, back, colors);
  } else {
    // Between the old and the new skater distance a pair can only change where the back edge
    // (d - back) or the fade-in band (d + forward .. + FadeDistance) swept over it; the margin
    // covers rounding at the edges.
    constexpr float kMargin = 0.05f;
    // Moving from 10 to 12 with `back` 5 and `forward` 100 repaints the pairs at 5..7 and
    // 110..117.
    const float lo = std::min(d, paintedAt_), hi = std::max(d, paintedAt_);
    auto repaint = [&](float from, float to) {
      auto it = std::lower_bound(sortedDist_.begin(), sortedDist_.end(), from - kMargin);
      for (; it != sortedDist_.end() && *it <= to + kMargin; ++it) {
        changed |= Paint(byDist_[static_cast<size_t>(it - sortedDist_.begin())], d, forward, back, colors);
      }
    };
    const float backTo = hi - back, inFrom = lo + forward;
    if (backTo + kMargin >= inFrom - kMargin) {
      repaint(lo - back, hi + forward + FadeDistance);  // a long jump: the bands meet
    } else {
      repaint(lo - back, backTo);
      repaint(inFrom, hi + forward + FadeDistance);
    }
  }
  painted_ = true;
  paintedAt_ = d;
  paintedForward_ = forward;
  paintedBack_ = back;
  return changed;
}

uint32_t RoadFade::SplitTriangles(const std::vector<uint32_t>& strip, const std::vector<Engine::Color>& colors,
                                  float alphaScale, float cutoff, std::vector<uint32_t>& out) {
  out.clear();
  uint32_t opaque = 0;
  const size_t triangles = strip.size() / 3;
  // A vertex without a colour counts as fully opaque before scaling.
  auto alpha = [&](uint32_t v) { return v < colors.size() ? colors[v].a * alphaScale : alphaScale; };
  // Two passes over the strip, each appending its group, so `out` needs no second buffer.
  for (int group = 0; group < 2; ++group) {
    for (size_t t = 0; t < triangles; ++t) {
      const uint32_t* tri = &strip[3 * t];
      const float a = alpha(tri[0]), b = alpha(tri[1]), c = alpha(tri[2]);
      const float lo = std::min({a, b, c}), hi = std::max({a, b, c});
      // At cutoff 0.5, corners 1, 0.6 and 0.2 put a triangle in both groups, while three corners
      // of 0.2 put it in the second alone.
      const bool wanted = group == 0 ? hi >= cutoff : lo < cutoff && hi > 0.0f;
      if (wanted) out.insert(out.end(), tri, tri + 3);
    }
    if (group == 0) opaque = static_cast<uint32_t>(out.size());
  }
  return opaque;
}

}  // namespace Frostline::App::Game::Gimmick
