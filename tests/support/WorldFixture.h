#pragma once
// A headless world stepped by hand: frames of a chosen length and injected pointer input,
// so behaviours with waits and delays are tested without sleeping.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"

namespace FrostlineTest {

class WorldFixture : public ::testing::Test {
 protected:
  // The asset service reads `contentRoot` (the shipped content unless a test names a fixture).
  explicit WorldFixture(std::string contentRoot = "") {
    Engine::ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
    Engine::Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
    world_ = std::make_unique<Engine::World>();
    // Installed up front, as the host does, so it is never first added while systems run.
    Engine::AssetSystem::Install(*world_, std::move(contentRoot));
  }
  ~WorldFixture() override { world_.reset(); }

  Engine::World& world() { return *world_; }

  // Runs n frames of dt seconds of unscaled time each.
  void Step(int n = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) world_->Frame(dt);
  }
  // Runs frames until `seconds` of unscaled time have passed.
  void StepSeconds(double seconds, double dt = 1.0 / 60.0) {
    const int n = static_cast<int>(seconds / dt + 0.5);
    Step(n, dt);
  }

  // Pointer input in pixels (origin bottom left), seen by the next frame.
  void Press(Engine::Vector2 p) { world_->input().PushPointerDown(p); }
  void MoveTo(Engine::Vector2 p) { world_->input().PushPointerMove(p); }
  void Release(Engine::Vector2 p) { world_->input().PushPointerUp(p); }
  // Press at `from`, move to `to` over `frames` frames, release there; steps the frames.
  void Drag(Engine::Vector2 from, Engine::Vector2 to, int frames = 10, double dt = 1.0 / 60.0) {
    Press(from);
    Step(1, dt);
    for (int i = 1; i <= frames; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      Step(1, dt);
    }
    Release(to);
    Step(1, dt);
  }
  void Tap(Engine::Vector2 p, double dt = 1.0 / 60.0) {
    Press(p);
    Step(1, dt);
    Release(p);
    Step(1, dt);
  }

 private:
  std::unique_ptr<Engine::World> world_;
};

}  // namespace FrostlineTest
