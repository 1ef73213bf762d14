#pragma once
// The tween service: advances every running tween once per frame in the update phase, after the
// streams and the routines (order 300), in creation order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {

inline constexpr int kTweenSystemOrder = 300;

// What a tween drives: reads its start when the tween starts, applies eased fractions.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void Begin() = 0;
  // `t` is the eased fraction (may leave [0, 1] with back or elastic eases).
  virtual void Apply(float t) = 0;
};

class TweenSystem : public System {
 public:
  using Callback = InlineFunction<void()>;
  TweenSystem();
  ~TweenSystem() override;
  // The system of the current world (added on first use).
  static TweenSystem& Get();

  Tween Add(std::unique_ptr<TweenDriver> driver, float duration);
  // As Add, with the driver built in the tween's own storage when it fits: a tween started this
  // way in steady play allocates nothing (finished tweens' storage is reused).
  template <class D, class... A>
  Tween Emplace(float duration, A&&... args) {
    Data& d = NewData(duration);
    if constexpr (sizeof(D) <= kDriverRoom && alignof(D) <= alignof(std::max_align_t)) {
      d.driver = ::new (static_cast<void*>(d.driverRoom)) D(std::forward<A>(args)...);
      d.driverInPlace = true;
    } else {
      d.driver = new D(std::forward<A>(args)...);
    }
    return Tween(d.id);
  }
  // Kills the tweens with this target; returns how many.
  int KillTarget(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  size_t activeCount() const;

  // Used when a tween's ease is Unset.
  Ease defaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

  void OnUpdate() override;
  void OnComponentDestroyed(Component& c) override;

 private:
  friend class Tween;
  static constexpr size_t kDriverRoom = 256;
  // Everything of a tween but its driver, so a finished one is reset by assigning a fresh State.
  struct State {
    uint64_t id = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    bool ignoreTimeScale = false;
    bool started = false;
    bool dead = false;
    int64_t createdFrame = 0;
    const void* target = nullptr;
    const Object* linkPtr = nullptr;
    Ref<Object> link;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
  };
  struct Data : State {
    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() { DropDriver(); }
    void DropDriver() {
      if (driverInPlace) {
        driver->~TweenDriver();
      } else {
        delete driver;
      }
      driver = nullptr;
      driverInPlace = false;
    }
    TweenDriver* driver = nullptr;
    bool driverInPlace = false;
    alignas(std::max_align_t) unsigned char driverRoom[kDriverRoom];
  };
  Data& NewData(float duration);
  Data* Find(uint64_t id) const;
  void Step(Data& d, float dt);
  void ApplyAt(Data& d, float linear, bool backwards);
  void Finish(Data& d, bool complete);
  void Compact();

  std::vector<std::unique_ptr<Data>> tweens_;  // creation order, ids sorted
  std::vector<std::unique_ptr<Data>> graveyard_;
  std::vector<std::unique_ptr<Data>> spare_;  // finished tweens, reset, for reuse
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace Engine
