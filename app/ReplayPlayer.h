#pragma once
// Plays a replay: the run's save goes into a throw-away data directory, and at the stage scene's
// load the player puts back the generator, the world's time and the latched input the run started
// from. From the next frame on it feeds the recorded deltas and input events in place of the
// host's and the bot's.

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "game/core/ReplayFile.h"

namespace Engine {
class World;
}

namespace Frostline {

class ReplayPlayer {
 public:
  struct Opened {
    Core::Replay replay;
    std::string error;  // why it is refused; "" when it plays
  };
  // Reads and checks a replay for this program and this content tree.
  static Opened Open(const std::string& path, const std::string& contentDirectory);
  // Writes the replay's save pair into `directory` (made if missing).
  static bool PrepareDataDirectory(const Core::Replay& replay, const std::string& directory,
                                   std::string& error);

  ReplayPlayer(Engine::World& world, const Core::Replay& replay);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // The stage has loaded: frames come from the replay now.
  bool started() const { return started_; }
  // Feeds the next recorded frame's events into the world's input and gives its delta; false
  // once every frame has been played.
  bool Feed(double& delta);
  int64_t framesPlayed() const { return played_; }

 private:
  void OnStageLoad();

  Engine::World& world_;
  const Core::Replay& replay_;
  std::string stageScene_;
  Core::ReplayFrameReader reader_;
  std::vector<Engine::InputEvent> events_;
  bool started_ = false;
  int64_t played_ = 0;
};

}  // namespace Frostline
