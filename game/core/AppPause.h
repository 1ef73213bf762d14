#pragma once
// Holds play while the game's window is out of the player's hands (focus lost or minimised) and
// lets it go on when she is back: time stands still through the time controller's strongest
// priority, so slow-motion requests made meanwhile cannot start it again. A slow motion that was
// running when the pause began is taken up again afterwards.

#include "engine/core/Behaviour.h"

namespace Frostline::App::Manager {

class AppPause : public Engine::Behaviour {
 public:
  bool paused() const { return paused_; }

 protected:
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void Apply();

  bool unfocused_ = false;
  bool minimised_ = false;
  bool paused_ = false;
  float resumeScale_ = 1.0f;
  bool resumeSlow_ = false;
};

}  // namespace Frostline::App::Manager
