#pragma once
// An actor's run-time record, created by its controller and held by its hub.

namespace Frostline::App::Game::Actor {

class DataBase {
 public:
  virtual ~DataBase() = default;
  // The rate fed to the animator's "Speed" parameter (enemies walk at 1, stand at 0).
  float MoveRate = 0.0f;
};

}  // namespace Frostline::App::Game::Actor
