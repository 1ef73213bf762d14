/*
 * Turns the text of clip events into typed values and pushes them to subscribers through one
 * subject, which OnEvent creates and SendEvent uses if it exists.
 */
#include "game/actor/AnimEvent.h"

#include "engine/assets/TypeRegistry.h"

namespace Frostline::App::Game {

AnimEvent::AnimEvent() = default;
AnimEvent::~AnimEvent() = default;

void AnimEvent::SendEvent(EventType type) {
  if (_Stream) _Stream->OnNext(type);
}

Engine::Observable<AnimEvent::EventType> AnimEvent::OnEvent() {
  if (!_Stream) _Stream = std::make_unique<Engine::Subject<EventType>>();
  return *_Stream;
}

void AnimEvent::OnAnimationEvent(const std::string& function, const std::string& argument) {
  if (function != "SendEvent") return;
  // Both forms are accepted, so "AttackEnd" and "1" send the same event. Other arguments are
  // ignored.
  if (argument == "Attack" || argument == "0") {
    SendEvent(EventType::Attack);
  } else if (argument == "AttackEnd" || argument == "1") {
    SendEvent(EventType::AttackEnd);
  }
}

}  // namespace Frostline::App::Game

FL_TYPE(Frostline::App::Game::AnimEvent)
