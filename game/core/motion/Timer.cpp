/*
 * Counts down in Update and fires once; both Set overloads add a fresh timer and arm it through
 * Call, differing in what is destroyed afterwards.
 */
#include "game/core/motion/Timer.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Frostline::Utility {

Timer* Timer::Set(float sec, std::function<void()> callback) {
  Engine::GameObject* go = Engine::GameObject::Create("Timer");
  Timer* t = go->AddComponent<Timer>();
  t->Call(sec, std::move(callback), true);
  return t;
}

Timer* Timer::Set(Engine::GameObject& object, float sec, std::function<void()> callback) {
  Timer* t = object.AddComponent<Timer>();
  t->Call(sec, std::move(callback), false);
  return t;
}

void Timer::Call(float sec, std::function<void()> callback, bool isDestroyGo) {
  _Timer = sec;
  _Callback = std::move(callback);
  _IsDestroyGo = isDestroyGo;
  fired_ = false;
}

void Timer::Update() {
  if (fired_) return;
  _Timer -= Engine::Time::deltaTime();
  if (_Timer > 0.0f) return;
  // Set before the callback runs, because Call clears it again: that is how the check below tells
  // a re-armed timer from a finished one.
  fired_ = true;
  // The callback may re-arm this timer; it then stays.
  const std::function<void()> callback = std::move(_Callback);
  // A moved-from function is in an unspecified state, so it is emptied before the callback can
  // store a new one.
  _Callback = nullptr;
  if (callback) callback();
  if (!fired_) return;
  if (_IsDestroyGo) {
    Engine::Object::Destroy(gameObject());
  } else {
    Engine::Object::Destroy(this);
  }
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::Timer)
