// The road fade repaints only near its moving edges; whatever the skater does, the strip must end
// up exactly as painting every pair would leave it.
#include <gtest/gtest.h>

#include <vector>

#include "game/level/gimmick/RoadFade.h"

using Frostline::App::Game::Gimmick::RoadFade;

namespace {

TEST(RoadFadeTest, RepaintingNearTheEdgesMatchesPaintingTheWholeStrip) {
  // A 120 m strip every 0.5 m, with a stretch that restarts at a fork's distance (out of order).
  std::vector<float> dist;
  for (int i = 0; i < 240; ++i) dist.push_back(i < 100 || i >= 140 ? i * 0.5f : 20.0f + (i - 100) * 0.8f);
  RoadFade fade;
  fade.SetDistances(dist);
  std::vector<Engine::Color> colors(2 * dist.size(), Engine::Color(1, 1, 1, 1));

  struct Step {
    float d, forward, back;
  };
  std::vector<Step> steps;
  for (float d = 0.0f; d < 30.0f; d += 0.37f) steps.push_back({d, 40, 5});  // skating on
  steps.push_back({2.0f, 40, 5});                                           // a retry: back to the start
  steps.push_back({70.0f, 40, 5});                                          // a jump further than the bands
  steps.push_back({70.0f, 20, 5});                                          // the view distance changes
  for (float d = 70.0f; d < 125.0f; d += 1.3f) steps.push_back({d, 20, 8});
  steps.push_back({69.9999f, 20, 8});  // a hair back, at an edge

  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "d=" << s.d << " forward=" << s.forward << " back=" << s.back);
    const std::vector<Engine::Color> before = colors;
    const bool changed = fade.Apply(s.d, s.forward, s.back, colors);
    bool differs = false;
    for (size_t i = 0; i < dist.size(); ++i) {
      const float want = RoadFade::ColorAt(dist[i], s.d, s.forward, s.back).a;
      ASSERT_EQ(colors[2 * i].a, want) << "pair " << i << " at " << dist[i] << " m";
      ASSERT_EQ(colors[2 * i + 1].a, want) << "pair " << i;
      differs = differs || before[2 * i].a != want;
    }
    EXPECT_EQ(changed, differs);
  }
}

TEST(RoadFadeTest, EachDrawGetsOnlyTheTrianglesItLeavesAPixelOf) {
  // One triangle per case over its own three vertices: the opaque draw keeps a triangle with a
  // corner at or above the cutoff, the fading one a triangle with a corner under it, and neither
  // one that is gone at every corner. The material's own alpha scales the vertices'.
  struct Case {
    float a, b, c, scale;
    bool opaque, fade;
  };
  const Case cases[] = {
      {1, 1, 1, 1, true, false},          {0, 0, 0, 1, false, false},     {1, 1, 0.5f, 1, true, true},
      {1, 0, 0, 1, true, true},           {0.5f, 0.2f, 0.9f, 1, false, true}, {0.998f, 1, 1, 1, true, false},
      {1, 1, 1, 0.5f, false, true},
  };
  std::vector<uint32_t> strip;
  std::vector<Engine::Color> colors;
  for (const Case& k : cases) {
    for (float a : {k.a, k.b, k.c}) {
      strip.push_back(static_cast<uint32_t>(colors.size()));
      colors.emplace_back(1.0f, 1.0f, 1.0f, a);
    }
  }
  // Scales differ per case, so split each case alone and check the groups and their order.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    const std::vector<uint32_t> one(strip.begin() + 3 * i, strip.begin() + 3 * i + 3);
    std::vector<uint32_t> out;
    const uint32_t opaque = RoadFade::SplitTriangles(one, colors, cases[i].scale, 0.998f, out);
    EXPECT_EQ(opaque, cases[i].opaque ? 3u : 0u);
    EXPECT_EQ(out.size(), (cases[i].opaque ? 3u : 0u) + (cases[i].fade ? 3u : 0u));
    for (size_t j = 0; j < out.size(); ++j) EXPECT_EQ(out[j], one[j % 3]);
  }
  // The whole strip at once (the last case unscaled now): the opaque group first, each in strip
  // order.
  std::vector<uint32_t> out;
  const uint32_t opaque = RoadFade::SplitTriangles(strip, colors, 1.0f, 0.998f, out);
  const std::vector<uint32_t> firsts = [&] {
    std::vector<uint32_t> f;
    for (size_t j = 0; j < out.size(); j += 3) f.push_back(out[j] / 3);
    return f;
  }();
  EXPECT_EQ(opaque, 5u * 3u);
  EXPECT_EQ(firsts, (std::vector<uint32_t>{0, 2, 3, 5, 6, 2, 3, 4}));
}

}  // namespace
