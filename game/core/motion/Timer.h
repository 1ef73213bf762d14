#pragma once
// Calls back once after a number of seconds of game time, then removes itself (or its whole object).

#include <functional>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Frostline::Utility {

class Timer : public Engine::Behaviour {
 public:
  float _Timer = 0.0f;  // seconds left
  std::function<void()> _Callback;
  bool _IsDestroyGo = false;
  FL_FIELDS(_Timer, _IsDestroyGo)

  // A new empty object whose timer calls back after `sec`, then goes with its object.
  static Timer* Set(float sec, std::function<void()> callback);
  // A timer added to `object` that calls back after `sec`, then removes only itself.
  static Timer* Set(Engine::GameObject& object, float sec, std::function<void()> callback);
  // Arms this timer.
  void Call(float sec, std::function<void()> callback, bool isDestroyGo);

 protected:
  void Update() override;

 private:
  bool fired_ = false;
};

}  // namespace Frostline::Utility
