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

}  // namespace
