#pragma once
// Relays the keyframe events of an animated model's clips as a stream. The stream is made on the
// first request; events sent before that are dropped.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"

namespace Frostline::App::Game {

class AnimEvent : public Engine::Behaviour {
 public:
  enum class EventType : int32_t { Attack = 0, AttackEnd = 1 };

  AnimEvent();
  ~AnimEvent() override;

  // What the clips' keyframe events call.
  void SendEvent(EventType type);
  Engine::Observable<EventType> OnEvent();

  // Clip events name the function "SendEvent" with the type's name or number as the argument.
  void OnAnimationEvent(const std::string& function, const std::string& argument) override;

 private:
  std::unique_ptr<Engine::Subject<EventType>> _Stream;
};

}  // namespace Frostline::App::Game
