#pragma once
// Course-placed objects (hearts, gates, item generators, obstacles) re-place themselves along the
// course when it changes. Named UpdatePath rather than Update: an implementing behaviour would
// otherwise override its per-frame Update with the placement.

namespace Frostline::App::Game::Actor {

class IPathUpdater {
 public:
  virtual ~IPathUpdater() = default;
  virtual void UpdatePath() = 0;
};

}  // namespace Frostline::App::Game::Actor
