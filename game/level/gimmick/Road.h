#pragma once
// The visible road of one course object: draws the strip of the course's road-mesh builder and
// fades it by distance, in ahead of the skater and out behind her, as the items show and hide.
// It also installs the course's template loader, so forks can create their markers.

#include <memory>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "game/actor/Lanesmith.h"
#include "game/level/gimmick/RoadFade.h"

namespace Frostline::App::Game::Gimmick {

class Road : public Engine::Behaviour {
 public:

  static constexpr float FadeDistance = RoadFade::FadeDistance;

  // The course distance of each vertex pair (valid once the road first ran).
  const std::vector<float>& PairDistances() const { return fade_.distances(); }
  // The colour of a pair at course distance `x` for a skater at `d`.
  static Engine::Color ColorAt(float x, float d, float forward, float back) {
    return RoadFade::ColorAt(x, d, forward, back);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Fade(float d, float forward, float back);

  Engine::Ref<Actor::Lanesmith> course_;
  std::shared_ptr<Engine::Mesh> mesh_;
  // The builder's triangles; the mesh draws them regrouped by what each draw keeps of them.
  std::vector<uint32_t> strip_;
  float alphaScale_ = 1.0f, cutoff_ = 0.998f;
  RoadFade fade_;
};

}  // namespace Frostline::App::Game::Gimmick
