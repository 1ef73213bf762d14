#pragma once
// The gesture demonstration: objects driven by the touch gesture components, reached only through
// their interfaces, and a list on screen (and in the log) of every gesture recognised.
//   _Puck   drag it (a drag that must start on it)
//   _Button tap it (press and release on it)
//   _Star   double-tap it
//   _Marker follows a drag anywhere, met on the plane of the scene (_PlaneDrag)
//   _Trail  a line behind the finger while it drags anywhere (a drag in world space)
//   the board itself recognises double clicks, long taps, swipes and taps anywhere.

#include <deque>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Frostline::Sample {

class GestureBoard : public Engine::Behaviour {
 public:
  static constexpr size_t MaxLines = 9;

  FL_FIELDS(_Puck, _Button, _Star, _Marker, _PlaneDrag, _Trail)
  Engine::Ref<Engine::Transform> _Puck;
  Engine::Ref<Engine::Transform> _Button;
  Engine::Ref<Engine::Transform> _Star;
  Engine::Ref<Engine::Transform> _Marker;
  Engine::Ref<Engine::Transform> _PlaneDrag;
  Engine::Ref<Engine::Transform> _Trail;

  // What was recognised, newest last.
  const std::deque<std::string>& lines() const { return lines_; }

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void Note(std::string line);

  std::deque<std::string> lines_;
  int count_ = 0;
  float buttonFlash_ = 0.0f;  // seconds of flash left
  float starSpin_ = 0.0f;     // degrees of spin left
  bool longTapNoted_ = false;
  float trailFade_ = 0.0f;
};

}  // namespace Frostline::Sample
