#pragma once
// Frame time of the current world. All values are in seconds.

#include <cstdint>

namespace Engine {

struct TimeState {
  double time = 0.0;              // scaled time since start (fixed time during a fixed step)
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  float deltaTime = 0.0f;         // fixedDeltaTime during a fixed step
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedTime();
  static int64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static bool inFixedTimeStep();
};

}  // namespace Engine
