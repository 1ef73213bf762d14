#pragma once
// A part of a spawned copy that starts over when its generator spawns the copy again.

namespace Frostline::App::Game::Gimmick {

class IRespawn {
 public:
  virtual ~IRespawn() = default;
  // Called on the copy's root components while the copy is still inactive.
  virtual void OnRespawn() = 0;
};

}  // namespace Frostline::App::Game::Gimmick
