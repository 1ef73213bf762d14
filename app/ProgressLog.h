#pragma once
// One line per stage run on a stream, and a summary at the end. It watches the stage's
// controller after every frame: a new controller starts a run, Complete / NewCostume / GameOver
// ends it. The line format is documented in docs/autoplay.md; keep it stable. A clear's line is
// written only once the save that follows it has been tried, so a printed line never runs ahead
// of the files. Each costume bought in the shop gets a line of its own once its save is written.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/Subscription.h"
#include "game/foundation/Enums.h"

namespace Engine {
class World;
}
namespace Frostline::App::Manager {
class GameController;
class SaveManager;
}
namespace Frostline::App::Game::Actor {
class Provider;
}

namespace Frostline {

class ProgressLog {
 public:
  struct Run {
    int number = 0;  // from 1
    App::GameMode mode = App::GameMode::Default;
    int level = 0;  // the level number shown to the player; on a bonus stage its own number
    int stage = 0;  // StageNo
    int hearts = 0, heartMax = 0;  // hearts collected (held when the goal began) of HeartMax
    int diamonds = 0, diamondsLaid = 0;  // diamonds collected in this run, of those the stage lays
    int gauge = 0, gaugeMax = 0;         // diamonds kept towards the next costume, of the gauge's size
    int steps = 0;
    bool gold = false;
    int coins = 0;   // added to the wallet by this run
    int wallet = 0;  // the saved coin total after it
    bool clear = false;
    int64_t frames = 0;  // frames from the stage's start to its end
  };

  // A costume bought with coins or unlocked by a video in the shop.
  struct Purchase {
    int number = 0;  // from 1
    int costume = 0;
    int price = 0;   // 0 for a video unlock
    int wallet = 0;  // coins after it
    bool video = false;
    int afterRuns = 0;  // runs ended before it
  };

  explicit ProgressLog(std::ostream& out);
  ~ProgressLog();
  ProgressLog(const ProgressLog&) = delete;
  ProgressLog& operator=(const ProgressLog&) = delete;

  // Call after every frame.
  void AfterFrame(Engine::World& world);
  // The number the first run's line gets (a replay of run 5 prints "run 5").
  void SetFirstRunNumber(int n) { firstNumber_ = n; }

  const std::vector<Run>& runs() const { return runs_; }
  // Frames since the last run ended (0 in the frame it ended).
  int64_t framesSinceLastEnd() const { return sinceEnd_; }
  // Frames the run under way has lasted (0 when none is under way).
  int64_t currentRunFrames() const { return running_ ? frames_ : 0; }
  bool running() const { return running_; }
  // A run has ended but its line waits for its save.
  bool pending() const { return pending_; }

  // A run that never ended: written as outcome=stuck.
  void WriteStuck();
  // The summary line; `fallbacks` counts the steps the bot took without a screen to tap.
  void WriteSummary(int fallbacks);

  static std::string Format(const Run& run);
  static std::string Format(const Purchase& purchase);
  const std::vector<Purchase>& purchases() const { return purchases_; }

 private:
  void Flush();


  std::ostream& out_;
  int firstNumber_ = 1;
  Engine::Ref<App::Manager::GameController> game_;  // looked up again only once it is gone
  Engine::Ref<App::Game::Actor::Provider> skater_;
  Engine::Ref<App::Manager::SaveManager> save_;
  bool pending_ = false;
  int savesAtEnd_ = 0;  // the save manager's attempts before the frame the pending run ended in
  int attempts_ = 0;    // its attempts as of this frame
  int collected_ = 0;  // hearts held in the last frame before the goal started spending them
  int gaugeMax_ = 0;           // DataGame's MaxDiamondNum, read once
  int diamondsSeen_ = 0;       // the controller's diamond count in the last frame
  int diamondsCollected_ = 0;  // what it gained during play (the carried-over count comes before)
  std::vector<Run> runs_;
  std::vector<Purchase> purchases_;
  Engine::Subscription purchaseSub_;
  uint64_t controllerId_ = 0;
  bool running_ = false;
  bool ended_ = false;
  int64_t frames_ = 0;
  int64_t sinceEnd_ = 0;
  int64_t totalFrames_ = 0;
  Run current_;
};

}  // namespace Frostline
