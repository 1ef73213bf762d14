#pragma once
// The start-up scene's component: quiets the engine (no log, no multi-touch), brings up the outside
// services and moves on to the stage scene.

#include <string>

#include "engine/core/Behaviour.h"

namespace Frostline::App::Scene {

class Init : public Engine::Behaviour {
 public:
  // True once start-up has passed the point after which the ad service may start.
  static inline bool IsDoneCheckPermission = false;
  // Build position of the scene start-up moves on to.
  static constexpr int StageSceneIndex = 1;

  // Starts the analytics and attribution services, then removes the start-up object.
  void SetupSdk(const std::string& status);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Frostline::App::Scene
