/*
 * A Tween is just an id: each call looks up the record in the current world's TweenSystem and
 * reads or changes it there. When there is no world, no system or no live tween with that id, the
 * lookup gives null and the call has no effect. Setters return the handle itself so that they
 * chain.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

namespace {
TweenSystem* CurrentSystem() {
  World* w = World::Current();
  return w ? w->GetSystem<TweenSystem>() : nullptr;
}
}  // namespace

// Declares both sys and d in the calling method; a non-null d implies a non-null sys.
#define FROSTLINE_TWEEN_DATA(d)       \
  TweenSystem* sys = CurrentSystem(); \
  TweenSystem::Data* d = sys ? sys->Find(id_) : nullptr

bool Tween::IsActive() const {
  FROSTLINE_TWEEN_DATA(d);
  return d != nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  FROSTLINE_TWEEN_DATA(d);
  if (d) {
    d->ease = ease;
    d->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  FROSTLINE_TWEEN_DATA(d);
  // Ignored once the tween has started, and negative delays become 0.
  if (d && !d->started) d->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  FROSTLINE_TWEEN_DATA(d);
  if (d) {
    // Any negative count means forever, and 0 is raised to 1.
    d->loops = count < 0 ? -1 : std::max(count, 1);
    d->loopType = type;
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  FROSTLINE_TWEEN_DATA(d);
  if (d) d->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  FROSTLINE_TWEEN_DATA(d);
  if (d) d->target = target;
  return *this;
}

Tween& Tween::SetLink(Object& owner) {
  FROSTLINE_TWEEN_DATA(d);
  if (d) {
    // The raw pointer remembers that a link was set, so a null link beside it means the owner is
    // gone.
    d->linkPtr = &owner;
    d->link.Reset(&owner);
  }
  return *this;
}

// There is one slot per event, so a second call replaces the earlier callback.
#define FROSTLINE_TWEEN_CALLBACK(Name, field)    \
  Tween& Tween::Name(InlineFunction<void()> fn) { \
    FROSTLINE_TWEEN_DATA(d);                     \
    if (d) d->field = std::move(fn);             \
    return *this;                                \
  }
FROSTLINE_TWEEN_CALLBACK(OnStart, onStart)
FROSTLINE_TWEEN_CALLBACK(OnUpdate, onUpdate)
FROSTLINE_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
FROSTLINE_TWEEN_CALLBACK(OnComplete, onComplete)
FROSTLINE_TWEEN_CALLBACK(OnKill, onKill)
#undef FROSTLINE_TWEEN_CALLBACK

float Tween::ElapsedPercentage() const {
  FROSTLINE_TWEEN_DATA(d);
  // A live tween of zero duration counts as finished, which also avoids dividing by zero.
  if (!d || d->duration <= 0.0f) return d ? 1.0f : 0.0f;
  return std::clamp(d->elapsed / d->duration, 0.0f, 1.0f);
}

void Tween::Kill(bool complete) const {
  FROSTLINE_TWEEN_DATA(d);
  // Finish may recycle the record, so d must not be used after it.
  if (d) sys->Finish(*d, complete);
}

#undef FROSTLINE_TWEEN_DATA

}  // namespace Engine
