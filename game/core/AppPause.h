#pragma once
// Holds play while the game's window is out of the player's hands (focus lost or minimised), and
// while the player has paused it (the pause key, a controller's Start, or Back in play); lets it go
// on when she is back: time stands still through the time controller's strongest priority, so
// slow-motion requests made meanwhile cannot start it again. A slow motion that was running when
// the pause began is taken up again afterwards. While paused a pause overlay covers the stage; the
// player's pause also covers the stage for input (IsOverrideScene), so no tap or drag reaches play.

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/foundation/Roster.h"

namespace Engine {
class Texture;
}

namespace Frostline::App::Manager {

class AppPause : public Engine::Behaviour {
 public:
  bool paused() const { return paused_; }
  bool playerPaused() const { return player_; }
  // The player's own pause: taken only in play; letting it go restores what it covered.
  void SetPlayerPause(bool on);

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void Apply();

  bool unfocused_ = false;
  bool minimised_ = false;
  bool player_ = false;
  bool coveredBefore_ = false;  // the controller's IsOverrideScene when the player paused
  bool paused_ = false;
  float resumeScale_ = 1.0f;
  bool resumeSlow_ = false;
  std::shared_ptr<Engine::Texture> panel_, pill_;  // the overlay's rounded card and button
  Roster<AppPause>::Entry rosterEntry_{this};
};

}  // namespace Frostline::App::Manager
