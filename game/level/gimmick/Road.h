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

namespace Frostline::App::Game::Gimmick {

class Road : public Engine::Behaviour {
 public:

  static constexpr float FadeDistance = 5.0f;

  // The course distance of each vertex pair (valid once the road first ran).
  const std::vector<float>& PairDistances() const { return dist_; }
  // The colour of a pair at course distance `x` for a skater at `d`.
  static Engine::Color ColorAt(float x, float d, float forward, float back);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Fade(float d, float forward, float back);

  Engine::Ref<Actor::Lanesmith> course_;
  std::shared_ptr<Engine::Mesh> mesh_;
  std::vector<float> dist_;
};

}  // namespace Frostline::App::Game::Gimmick
