/*
 * Advances the running tweens once per frame and recycles their records. tweens_ stays in
 * ascending id order, which the binary search in Find depends on. Callbacks may start or kill
 * tweens in the middle of a walk, so an ended tween is marked dead and removed by Compact once
 * depth_ is back to zero. Compact passes dead records through graveyard_, where their captures are
 * freed, into spare_, from which NewData takes them again.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
void Call(const TweenSystem::Callback& fn) {
  if (fn) fn();
}
}  // namespace

TweenSystem::TweenSystem() : System(kTweenSystemOrder) {
  tweens_.reserve(1024);
  graveyard_.reserve(64);
  spare_.reserve(1024);
  // Room for a few bursts of hearts at once, made with the world rather than in play.
  for (int i = 0; i < 96; ++i) spare_.push_back(std::make_unique<Data>());
}

TweenSystem::~TweenSystem() {
  // Drop everything without callbacks: the world is going away.
  auto all = std::move(tweens_);
  // tweens_ is already empty at this point, so a capture that looks up a tween while being
  // destroyed finds none.
  all.clear();
}

TweenSystem& TweenSystem::Get() {
  World* w = World::Current();
  assert(w && "tweens need a current world");
  return w->GetOrAddSystem<TweenSystem>();
}

Tween TweenSystem::Add(std::unique_ptr<TweenDriver> driver, float duration) {
  Data& d = NewData(duration);
  d.driver = driver.release();
  return Tween(d.id);
}

TweenSystem::Data& TweenSystem::NewData(float duration) {
  std::unique_ptr<Data> d;
  if (spare_.empty()) {
    d = std::make_unique<Data>();
  } else {
    d = std::move(spare_.back());
    spare_.pop_back();
  }
  // Ids grow and records are appended, which keeps the list sorted. An id is not handed out twice,
  // so a stale handle cannot reach a recycled record.
  d->id = nextId_++;
  d->duration = std::max(duration, 0.0f);
  d->createdFrame = Time::frameCount();
  tweens_.push_back(std::move(d));
  // The reference is to the heap record, so it survives growth of the list.
  return *tweens_.back();
}

TweenSystem::Data* TweenSystem::Find(uint64_t id) const {
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const std::unique_ptr<Data>& d, uint64_t v) { return d->id < v; });
  // A dead record may still be waiting for Compact but already counts as gone.
  if (it == tweens_.end() || (*it)->id != id || (*it)->dead) return nullptr;
  return it->get();
}

size_t TweenSystem::activeCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return !d->dead; }));
}

void TweenSystem::ApplyAt(Data& d, float linear, bool backwards) {
  // Time is reversed before easing, so the way back retraces the same curve: 0.25 is evaluated at
  // 0.75.
  const float t = backwards ? 1.0f - linear : linear;
  // Resolved on each step, so a change of the default also reaches running tweens that set no
  // ease.
  const Ease ease = d.ease == Ease::Unset ? defaultEase_ : d.ease;
  d.driver->Apply(Evaluate(ease, t, d.overshoot));
}

void TweenSystem::Finish(Data& d, bool complete) {
  if (d.dead) return;
  if (d.linkPtr && !d.link) complete = false;  // never write into a destroyed target
  if (complete) {
    // Killed with completion during its delay, the tween still has to capture its start before the
    // end can be applied.
    if (!d.started) {
      d.started = true;
      d.driver->Begin();
      Call(d.onStart);
    }
    // An even number of yoyo loops ends back at the start value; an odd or endless count ends at
    // the target.
    const bool endsBackwards = d.loopType == LoopType::Yoyo && d.loops > 0 && d.loops % 2 == 0;
    ApplyAt(d, 1.0f, endsBackwards);
    Call(d.onUpdate);
  }
  // Set before the callbacks, so a Kill on this tween from inside them returns at once.
  d.dead = true;
  dirty_ = true;
  // Holds off Compact while the callbacks run, so one that kills another tween cannot recycle d
  // under this call.
  ++depth_;
  if (complete) Call(d.onComplete);
  Call(d.onKill);
  --depth_;
  if (depth_ == 0) Compact();
}

void TweenSystem::Step(Data& d, float dt) {
  if (d.link.Get() == nullptr && d.linkPtr) {
    Finish(d, false);  // its object is gone
    return;
  }
  if (d.delay > 0.0f) {
    d.delay -= dt;
    if (d.delay > 1e-5f) return;
    // Time left over after the delay goes into the tween: a delay of 0.01 with a frame of 0.016
    // leaves 0.006.
    dt = -d.delay;
    d.delay = 0.0f;
  }
  if (!d.started) {
    d.started = true;
    d.driver->Begin();
    Call(d.onStart);
    // onStart may have killed the tween.
    if (d.dead) return;
  }
  d.elapsed += dt;
  if (d.duration <= 0.0f) {
    d.elapsed = 0.0f;
    // A tween without duration completes in one step, whatever its loop count.
    Finish(d, true);
    return;
  }
  // One long frame may cross several loops: with duration 0.5, an elapsed time of 1.2 completes
  // two loops and leaves 0.2.
  while (d.elapsed + 1e-5f >= d.duration) {  // float sums of frame deltas land a hair short
    // Read before loopsDone goes up, because it describes the loop that is just ending.
    const bool backwards = d.loopType == LoopType::Yoyo && (d.loopsDone % 2) == 1;
    ++d.loopsDone;
    if (d.loops >= 0 && d.loopsDone >= d.loops) {
      ApplyAt(d, 1.0f, backwards);
      Call(d.onUpdate);
      if (d.dead) return;
      Call(d.onStepComplete);
      if (d.dead) return;
      d.dead = true;  // completed: the kill below must not apply the end again
      dirty_ = true;
      Call(d.onComplete);
      Call(d.onKill);
      return;
    }
    // The remainder carries into the next loop. It can fall slightly below zero, which Evaluate
    // clamps.
    d.elapsed -= d.duration;
    Call(d.onStepComplete);
    if (d.dead) return;
  }
  const bool backwards = d.loopType == LoopType::Yoyo && (d.loopsDone % 2) == 1;
  ApplyAt(d, d.elapsed / d.duration, backwards);
  Call(d.onUpdate);
}

void TweenSystem::OnUpdate() {
  const int64_t frame = Time::frameCount();
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // While depth_ is raised nothing is removed from tweens_, so the indices stay valid through
  // callbacks.
  ++depth_;
  // The count is fixed here, so tweens added by callbacks are left out of this walk.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Data& d = *tweens_[i];
    if (d.dead || d.createdFrame >= frame) continue;  // new tweens start advancing next frame
    Step(d, d.ignoreTimeScale ? unscaled : scaled);
  }
  --depth_;
  if (depth_ == 0 && dirty_) Compact();
}

int TweenSystem::KillTarget(const void* target, bool complete) {
  // Null matches nothing, even tweens whose target was set to null.
  if (!target) return 0;
  int n = 0;
  ++depth_;
  // The size is read again each round, so tweens that callbacks add for the same target are ended
  // too.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Data& d = *tweens_[i];
    if (d.dead || d.target != target) continue;
    Finish(d, complete);
    ++n;
  }
  --depth_;
  if (depth_ == 0 && dirty_) Compact();
  return n;
}

void TweenSystem::KillAll(bool complete) {
  ++depth_;
  // Finish skips records that are already dead.
  for (size_t i = 0; i < tweens_.size(); ++i) Finish(*tweens_[i], complete);
  --depth_;
  if (depth_ == 0 && dirty_) Compact();
}

void TweenSystem::OnComponentDestroyed(Component& c) {
  const Object* obj = &c;
  const Object* go = c.gameObject();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Data& d = *tweens_[i];
    if (d.dead) continue;
    // A tween may be linked to the component itself or to its game object; either link ends it.
    if (d.linkPtr == obj || (go && d.linkPtr == go)) {
      // Silently: callbacks may reach into the object being destroyed.
      d.dead = true;
      dirty_ = true;
    }
  }
  if (depth_ == 0 && dirty_) Compact();
}

// Moves live records forward in their old order, as Find needs: 3, 4 (dead), 5 becomes 3, 5.
void TweenSystem::Compact() {
  dirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < tweens_.size(); ++r) {
    if (tweens_[r]->dead) {
      graveyard_.push_back(std::move(tweens_[r]));
      continue;
    }
    if (w != r) tweens_[w] = std::move(tweens_[r]);
    ++w;
  }
  tweens_.resize(w);
  // Callbacks' captures are freed once the list is consistent (they may kill other tweens).
  ++depth_;
  while (!graveyard_.empty()) {
    // Taken off the list before its captures are freed, since their destructors may call back into
    // the system.
    std::unique_ptr<Data> doomed = std::move(graveyard_.back());
    graveyard_.pop_back();
    doomed->DropDriver();
    static_cast<State&>(*doomed) = State{};
    spare_.push_back(std::move(doomed));
  }
  --depth_;
  // Kills made while captures were being freed could only mark records dead, so another pass
  // removes them.
  if (dirty_) Compact();
}

}  // namespace Engine
