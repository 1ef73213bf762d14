#include "game/level/gimmick/Generator.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/rx/RxScheduler.h"
#include "game/level/gimmick/IRespawn.h"

namespace Frostline::App::Game::Gimmick {

void Generator::Awake() {
  if (!_Template || _PoolSize <= 0) return;
  made_.reserve(static_cast<size_t>(_PoolSize));
  idle_.reserve(static_cast<size_t>(_PoolSize));
  Engine::World& world = *gameObject()->world();
  for (int i = 0; i < _PoolSize; ++i) {
    // Made inactive before its callbacks would run: it wakes when first spawned, like a new copy.
    world.SuspendCallbacks();
    Engine::GameObject* copy = Make();
    if (copy) copy->SetActive(false);
    world.ResumeCallbacks();
    if (!copy) break;
    idle_.emplace_back(copy);
  }
}

void Generator::Start() {
  // The scheduler's own periodic timer rather than a stream bound to the generator: one starting
  // in the middle of a stage allocates nothing. It goes when the generator does.
  const double due = Engine::Time::timeAsDouble() + std::max(static_cast<double>(_Interval), 0.0);
  timer_ = Engine::RxScheduler::Get().SchedulePeriodic(due, _Interval, [this] {
    // The timer runs on while the generator is switched off or hidden: nothing is spawned then
    // (copies made under a hidden generator would pile up unseen).
    if (isActiveAndEnabled()) Spawn();
  });
}

void Generator::OnDestroy() {
  if (!timer_) return;
  if (Engine::World* w = Engine::World::Current()) {
    if (auto* s = w->GetSystem<Engine::RxScheduler>()) s->Cancel(std::exchange(timer_, 0));
  }
}

Engine::GameObject* Generator::Make() {
  Engine::Transform* t = transform();
  Engine::GameObject* copy = Engine::Instantiate(*_Template, t->position(), t->rotation());
  if (!copy) return nullptr;
  copy->transform()->SetParent(t, true);
  if (made_.size() == made_.capacity()) {
    made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& r) { return !r.Get(); }), made_.end());
  }
  made_.emplace_back(copy);
  return copy;
}

void Generator::Spawn() {
  if (!_Template) return;
  Engine::GameObject* copy = nullptr;
  while (!copy && !idle_.empty()) {
    copy = idle_.back().Get();  // one destroyed meanwhile is skipped
    idle_.pop_back();
  }
  if (!copy) {
    Make();
    return;
  }
  // Back at the generator's place, as a new copy would be; its parts start over as it wakes.
  Engine::Transform* t = transform();
  copy->transform()->SetPositionAndRotation(t->position(), t->rotation());
  for (const auto& c : copy->components()) {
    if (auto* r = Engine::ComponentCast<IRespawn>(c.get())) r->OnRespawn();
  }
  copy->SetActive(true);
}

bool Generator::Owns(const Engine::GameObject& copy) const {
  return std::any_of(made_.begin(), made_.end(), [&](const auto& r) { return r.Get() == &copy; });
}

void Generator::Despawn(Engine::GameObject& copy) {
  Engine::Transform* parent = copy.transform()->parent();
  auto* generator = parent ? parent->gameObject()->GetComponent<Generator>() : nullptr;
  if (!generator || !generator->Owns(copy)) {
    Engine::Object::Destroy(&copy);
    return;
  }
  if (!copy.activeSelf()) return;  // already back
  copy.SetActive(false);
  generator->idle_.emplace_back(&copy);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Generator)
