/*
 * Samples the game once per frame and turns what it sees into finished run records and text lines.
 * AfterFrame refreshes its links to the save manager, controller and player, updates running
 * tallies, and on an end status copies them into a record in runs_. That record stays pending
 * until the save manager's attempt count passes the mark taken at the run's end, and Flush then
 * prints it. Purchases take a separate path: a subscription records and prints them at once. The
 * stuck and summary writers flush first, so run lines keep their order.
 */
#include "app/ProgressLog.h"

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/data/DataGame.h"
#include "game/level/gimmick/BonusDiamond.h"
#include "game/shell/shop/Shop.h"
#include "engine/assets/AssetSystem.h"

namespace Frostline {

using App::GameMode;
using App::GameStatus;
using App::Manager::GameController;

ProgressLog::ProgressLog(std::ostream& out) : out_(out) {
  // The shop publishes a purchase after its save, so the line never runs ahead of the file.
  purchaseSub_ = App::Scene::Shop::OnPurchaseObservable().Subscribe([this](const App::Scene::Shop::Purchase& p) {
    Purchase r;
    r.number = static_cast<int>(purchases_.size()) + 1;
    r.costume = p.No;
    r.price = p.Price;
    r.wallet = p.Wallet;
    r.video = p.Video;
    // A run joins runs_ as soon as it ends, so this count includes one whose line is still
    // pending.
    r.afterRuns = static_cast<int>(runs_.size());
    purchases_.push_back(r);
    out_ << Format(r) << std::endl;
  });
}

// The handler captures this, so the subscription must end before the members it writes to are
// destroyed.
ProgressLog::~ProgressLog() { purchaseSub_.Dispose(); }

std::string ProgressLog::Format(const Purchase& p) {
  return "purchase " + std::to_string(p.number) + ": costume=" + std::to_string(p.costume) +
         " price=" + std::to_string(p.price) + " wallet=" + std::to_string(p.wallet) +
         " via=" + (p.video ? "video" : "coins");
}

std::string ProgressLog::Format(const Run& r) {
  const bool bonus = r.mode == GameMode::Bonus;
  std::string s = "run " + std::to_string(r.number) + ": mode=" + (bonus ? "bonus" : "stage") +
                  (bonus ? " bonus=" : " level=") + std::to_string(r.level) + " stage=" + std::to_string(r.stage) +
                  " hearts=" + std::to_string(r.hearts) + "/" + std::to_string(r.heartMax) +
                  " diamonds=" + std::to_string(r.diamonds) + "/" + std::to_string(r.diamondsLaid) +
                  " gauge=" + std::to_string(r.gauge) + "/" + std::to_string(r.gaugeMax) +
                  " steps=" + std::to_string(r.steps) +
                  " gold=" + (r.gold ? "yes" : "no") + " coins=+" + std::to_string(r.coins) +
                  " wallet=" + std::to_string(r.wallet) + " outcome=" + (r.clear ? "clear" : "gameover") +
                  " frames=" + std::to_string(r.frames);
  return s;
}

// pending_ is set only after a push to runs_, so back() is valid here. Clearing the flag first
// makes a repeated call do nothing.
void ProgressLog::Flush() {
  if (!pending_) return;
  pending_ = false;
  out_ << Format(runs_.back()) << std::endl;
}

void ProgressLog::AfterFrame(Engine::World& world) {
  // Counts frames even when there is no controller, so the summary's total can exceed the sum of
  // the runs' frames.
  ++totalFrames_;
  ++sinceEnd_;
  if (!save_.Get()) save_.Reset(world.FindObjectOfType<App::Manager::SaveManager>(true));
  const int attemptsBefore = attempts_;
  attempts_ = save_.Get() ? save_->saveAttempts() : 0;
  // Without a save manager no later attempt can be observed, so the waiting line goes out now.
  if (pending_ && (!save_.Get() || attempts_ > savesAtEnd_)) Flush();
  if (!game_.Get()) game_.Reset(world.FindObjectOfType<GameController>(true));
  GameController* game = game_.Get();
  if (!game) return;
  if (game->GetInstanceID() != controllerId_) {
    Flush();  // a new run began without a save for the last one
    // A fresh controller: the stage scene was (re)loaded for a new run.
    controllerId_ = game->GetInstanceID();
    running_ = true;
    ended_ = false;
    frames_ = 0;
    collected_ = 0;
    // Starting from the controller's present count keeps carried-over diamonds out of the tally: a
    // start at 7 and a rise to 9 gives 2 collected.
    diamondsSeen_ = game->DiamondNum();
    diamondsCollected_ = 0;
    skater_.Reset();
  }
  // The same controller can outlive its run; this stops an end status from being recorded again on
  // later frames.
  if (!running_ || ended_) return;
  ++frames_;
  if (!skater_.Get()) {
    Engine::GameObject* player = Engine::GameObject::FindWithTag("Player");
    skater_.Reset(player ? player->GetComponent<App::Game::Actor::Provider>() : nullptr);
  }
  using App::Game::Actor::Action;
  const auto* skater = skater_.Get();
  const bool atGoal = skater && (skater->Action() == Action::GoalJump || skater->Action() == Action::Finish);
  // Freezes once the skater jumps for the goal or finishes. With no skater found, it keeps
  // following the controller.
  if (!atGoal) collected_ = game->HeartNum();
  const GameStatus status = game->Status();
  // Only rises during play are added. A drop just moves the baseline, so 9, 0, 2 adds 2 for the
  // last step.
  if (status == GameStatus::Play && game->DiamondNum() > diamondsSeen_) {
    diamondsCollected_ += game->DiamondNum() - diamondsSeen_;
  }
  diamondsSeen_ = game->DiamondNum();
  const bool clear = status == GameStatus::Complete || status == GameStatus::NewCostume;
  if (!clear && status != GameStatus::GameOver) return;

  Run r;
  r.number = static_cast<int>(runs_.size()) + firstNumber_;
  r.mode = GameController::GameMode;
  r.level = game->StageDisplayNo;
  r.stage = game->StageNo;
  r.hearts = collected_;
  r.heartMax = game->HeartMax;
  r.diamonds = diamondsCollected_;
  r.diamondsLaid = static_cast<int>(world.FindObjectsOfType<App::Game::Gimmick::BonusDiamond>(true).size());
  // The controller knows the gauge only in a bonus run; the save keeps it between them.
  auto* saved = save_.Get();
  r.gauge = r.mode == GameMode::Bonus ? game->DiamondNum() : (saved ? saved->Game().DiamondNum : 0);
  // Zero doubles as "not read yet", so a failed load is tried again when the next run ends.
  if (!gaugeMax_) {
    auto data = Engine::Assets::Load<Data::DataGame>("DataGame", nullptr);
    gaugeMax_ = data ? data->Bonus.MaxDiamondNum : 0;
  }
  r.gaugeMax = r.mode == GameMode::Bonus && game->DiamondMax > 0 ? game->DiamondMax : gaugeMax_;
  r.steps = game->GoalStepNum;
  r.gold = game->IsGold;
  r.clear = clear;
  r.frames = frames_;
  // The stage flow has already added a clear's coins to the saved wallet in this frame.
  r.coins = clear ? game->Money() : 0;
  auto* save = save_.Get();
  r.wallet = save ? save->Game().Coin : 0;
  runs_.push_back(r);
  // A clear is saved a frame later; a game over saves nothing.
  // The run may have ended in an earlier part of this very frame than its save.
  pending_ = true;
  // The count from before this frame is the mark. If it was 3 and the save already ran in this
  // frame, attempts_ is 4 and the line is printed below at once; otherwise a later frame sees the
  // 4 and prints it.
  savesAtEnd_ = attemptsBefore;
  if (!clear || !save || attempts_ > savesAtEnd_) Flush();
  ended_ = true;
  running_ = false;
  sinceEnd_ = 0;
}

// The stuck run gets the next free number but is not added to runs_, so the summary leaves it out
// of its counts.
void ProgressLog::WriteStuck() {
  Flush();
  out_ << "run " << runs_.size() + static_cast<size_t>(firstNumber_) << ": outcome=stuck frames=" << frames_ << std::endl;
}

void ProgressLog::WriteSummary(int fallbacks) {
  Flush();
  int clears = 0, gold = 0, coins = 0, wallet = 0;
  for (const Run& r : runs_) {
    clears += r.clear ? 1 : 0;
    gold += r.gold ? 1 : 0;
    coins += r.coins;
    // Ends as the last run's wallet, or 0 with no runs; purchases made after that run do not
    // change it.
    wallet = r.wallet;
  }
  out_ << "summary: runs=" << runs_.size() << " clears=" << clears << " gameovers=" << runs_.size() - clears
       << " gold=" << gold << " coins=+" << coins << " wallet=" << wallet << " frames=" << totalFrames_
       << " fallbacks=" << fallbacks << std::endl;
}

}  // namespace Frostline
