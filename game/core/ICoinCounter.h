#pragma once
// The saved-coin counter overlay as the stage flow and the scene presenters see it. The counter
// registers itself while it exists; with none registered, Get() is null and callers skip it.

namespace Engine {
class GameObject;
}

namespace Frostline::App::Game::Money {

class ICoinCounter {
 public:
  virtual ~ICoinCounter() = default;
  // Wait before the next count-up starts; a negative value restores the default.
  virtual void SetDelay(float delay) = 0;
  // Draw through a camera below `root`, or as a screen overlay when root is null.
  virtual void SetCamera(Engine::GameObject* root) = 0;

  // The registered counter, or null.
  static ICoinCounter* Get() { return current_; }
  // Called by the counter when it comes up and (with null) when it goes away.
  static void Register(ICoinCounter* counter) { current_ = counter; }
  static void Unregister(ICoinCounter* counter) {
    if (current_ == counter) current_ = nullptr;
  }

 private:
  static inline ICoinCounter* current_ = nullptr;
};

}  // namespace Frostline::App::Game::Money
