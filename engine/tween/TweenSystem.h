#pragma once
// The tween service: advances every running tween once per frame in the update phase, after the
// streams and the routines (order 300), in creation order.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
  TweenSystem();
  ~TweenSystem() override;
  // The system of the current world (added on first use).
  static TweenSystem& Get();

  Tween Add(std::unique_ptr<TweenDriver> driver, float duration);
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
  struct Data {
    uint64_t id = 0;
    std::unique_ptr<TweenDriver> driver;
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
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  };
  Data* Find(uint64_t id) const;
  void Step(Data& d, float dt);
  void ApplyAt(Data& d, float linear, bool backwards);
  void Finish(Data& d, bool complete);
  void Compact();

  std::vector<std::unique_ptr<Data>> tweens_;  // creation order, ids sorted
  std::vector<std::unique_ptr<Data>> graveyard_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace Engine
