#include "game/level/gimmick/LifeTime.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/level/gimmick/Generator.h"

namespace Frostline::App::Game::Gimmick {

namespace {
// As the timers do: float time summed over frames lands a hair short of the due time.
constexpr double kTimeSlack = 1e-6;
}  // namespace

bool LifeSpan::Over(float seconds) {
  const double now = Engine::Time::timeAsDouble();
  if (start_ < 0.0) start_ = now;
  return start_ + seconds <= now + kTimeSlack;
}

double LifeSpan::Remaining(float seconds) const {
  if (start_ < 0.0) return seconds;
  return std::max(0.0, start_ + seconds - Engine::Time::timeAsDouble());
}

void LifeTime::Update() {
  if (life_.Over(_LifeTime)) Generator::Despawn(*gameObject());
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::LifeTime)
