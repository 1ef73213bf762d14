#pragma once
// The gesture demonstration's guided tour: when nobody has touched the screen for _IdleSeconds, it
// plays each gesture once through the pointer input a finger would give (drag the puck, tap the
// button, double-tap the star, swipe, long-press, double-click, tap), then waits and starts over.
// A real press ends the tour.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Frostline::Sample {

class GestureTour : public Engine::Behaviour {
 public:
  FL_FIELDS(_IdleSeconds, _Puck, _Button, _Star)
  float _IdleSeconds = 1.0f;
  Engine::Ref<Engine::Transform> _Puck;
  Engine::Ref<Engine::Transform> _Button;
  Engine::Ref<Engine::Transform> _Star;

  bool running() const { return running_; }

 protected:
  void Update() override;

 private:
  // One frame of finger: where it is and what it does.
  struct Touch {
    enum Kind { Wait, Down, Move, Up } kind = Wait;
    Engine::Vector2 at{0.0f};
  };
  void Plan();
  void Stroke(Engine::Vector2 from, Engine::Vector2 to, int frames, int holdFrames = 0);
  void Tap(Engine::Vector2 at, int pauseFrames);
  void Pause(int frames);
  Engine::Vector2 ScreenOf(const Engine::Ref<Engine::Transform>& t) const;

  std::vector<Touch> script_;
  size_t next_ = 0;
  bool running_ = false;
  bool stopped_ = false;
  bool pushedLast_ = false;  // the pointer state this frame came from the tour
  float idle_ = 0.0f;
};

}  // namespace Frostline::Sample
