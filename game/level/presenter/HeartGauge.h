#pragma once
// The heart gauge: chases the displayed heart count at half a gauge per second (an empty count still
// shows a sliver) and shakes when a bad heart is hit.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Slider.h"

namespace Frostline::App::Presenter {

class HeartGauge : public Engine::Behaviour {
 public:
  static constexpr float MinFill = 0.07f;
  // Share of the full gauge the fill moves per second.
  static constexpr float FillSpeed = 0.5f;
  // Where a shake starts, from the resting position.
  static constexpr float ShakeOffset = 10.0f;
  static constexpr float ShakeSec = 0.1f;

  // Fill for `hearts` of `heartMax`.
  static float TargetFor(int hearts, int heartMax);

  float target() const { return target_; }
  // The resting place (an interface rect's anchored position, else the local position).
  const Engine::Vector3& restPosition() const { return rest_; }
  Engine::Vector3 Position() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnHeart(int hearts);
  void Shake();
  void SetPosition(const Engine::Vector3& p);

  Engine::Ref<Engine::Slider> slider_;
  int lastCount_ = 0;
  float target_ = 0.0f;
  Engine::Vector3 rest_{0.0f};
};

}  // namespace Frostline::App::Presenter
