#pragma once
// Handle of one running tween, with fluent settings. Settings apply before the tween's first
// update (it begins advancing in the frame after it is created), so set them right away:
//
//   Tweens::LocalMoveY(*body, -1.0f, 0.4f).SetEase(Ease::InBack, 2.0f).OnComplete([this] { Hide(); });
//
// A handle goes stale when its tween completes or is killed; every call on a stale handle does
// nothing (IsActive() tells).

#include <cstdint>
#include "engine/core/InlineFunction.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Object;
class TweenSystem;

enum class LoopType : int32_t {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop plays backwards (ping-pong)
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  Tween& SetDelay(float seconds);
  // Plays `count` times in all (-1: forever).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Advance on unscaled time (menus while the game is paused).
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // Key for Tweens::KillTarget; transform tweens use their transform.
  Tween& SetTarget(const void* target);
  // Killed silently (no completion) once this object is destroyed; transform tweens link to it.
  Tween& SetLink(Object& owner);

  // Callbacks: start (after the delay, once), update (after each applied step), step complete
  // (after each loop), complete (after the last loop), kill (whenever the tween ends).
  Tween& OnStart(InlineFunction<void()> fn);
  Tween& OnUpdate(InlineFunction<void()> fn);
  Tween& OnStepComplete(InlineFunction<void()> fn);
  Tween& OnComplete(InlineFunction<void()> fn);
  Tween& OnKill(InlineFunction<void()> fn);

  // Linear progress of the current loop in [0, 1].
  float ElapsedPercentage() const;
  // Ends the tween; with `complete` it first jumps to its end value and calls its completion.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  bool operator==(const Tween&) const = default;

 private:
  uint64_t id_ = 0;
};

}  // namespace Engine
