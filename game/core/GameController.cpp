/*
 * Holds the state of a run in reactive properties: a setter changes a value and observers hear of
 * it. Hearts and diamonds each have a real count, changed at once, and a display count that may
 * lag behind; Update releases late hearts, while late diamonds use timers. Start subscribes the
 * log first and then calls Setup, whose subscriptions move the status on from Init and from a
 * completed bonus stage.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/SaveManager.h"
#include "game/core/res/Holder.h"
#include "game/foundation/Count.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Manager {

using Engine::Log;

Engine::Observable<GameStatus> GameController::OnCompletedObservable() const {
  return status_.Where([](GameStatus s) { return s == GameStatus::Complete; });
}

Engine::Observable<GameStatus> GameController::OnGameOverObservable() const {
  return status_.Where([](GameStatus s) { return s == GameStatus::GameOver; });
}

bool GameController::IsPlayable() const {
  const GameStatus s = status_.Value();
  return (s == GameStatus::Top || s == GameStatus::Play || s == GameStatus::BonusWait) && !IsOverrideScene;
}

// Only a delay of exactly 0 shows the hearts at once. A negative one is raised to 0 and queued, so
// it shows at the next Update.
void GameController::AddHeart(int add, float delay) {
  heart_.SetValue(std::clamp(heart_.Value() + add, 0, HeartMax));
  if (delay == 0.0f) {
    heartDisplay_.SetValue(std::clamp(heartDisplay_.Value() + add, 0, HeartMax));
  } else {
    if (pendingHearts_.capacity() == 0) pendingHearts_.reserve(64);
    pendingHearts_.push_back({Engine::Time::timeAsDouble() + std::max(delay, 0.0f), add});
  }
}

void GameController::Update() {
  if (pendingHearts_.empty()) return;
  // As a timer would: due once the time is within a hair of it (float time summed over frames),
  // in the order they were added.
  const double now = Engine::Time::timeAsDouble() + 1e-6;
  // A display observer may add hearts meanwhile: those are appended and wait for the next frame.
  const size_t n = pendingHearts_.size();
  // Compacts in place: entries not yet due slide down to the front in their old order. With three
  // entries of which the first and last are due, the middle one moves to slot 0, kept ends at 1
  // and slots 1 and 2 are erased.
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    // A copy, because SetValue below can run an observer that appends to the vector and moves its
    // storage.
    const PendingHearts p = pendingHearts_[i];
    if (p.due <= now) {
      heartDisplay_.SetValue(std::clamp(heartDisplay_.Value() + p.add, 0, HeartMax));
    } else {
      pendingHearts_[kept++] = p;
    }
  }
  pendingHearts_.erase(pendingHearts_.begin() + static_cast<std::ptrdiff_t>(kept),
                       pendingHearts_.begin() + static_cast<std::ptrdiff_t>(n));
}

void GameController::AddDiamond(int add, float delay) {
  diamond_.SetValue(Utility::AddCount(diamond_.Value(), add));
  auto show = [this, add] { diamondDisplay_.SetValue(Utility::AddCount(diamondDisplay_.Value(), add)); };
  if (delay == 0.0f) {
    show();
  } else {
    // Tied to this object, as the callback uses its members.
    Engine::Rx::Timer(delay).Subscribe(show).AddTo(*this);
  }
}

void GameController::AddMoney(int value) {
  _MoneyBase = Utility::AddCount(_MoneyBase, value);
  money_.SetValue(_MoneyBase);
}

void GameController::SetMoneyRate(float rate) {
  // Scales the base, not the amount shown, so rates do not compound: with a base of 10, rates 1.5
  // and then 2 show 15 and then 20.
  money_.SetValue(Utility::ScaleCount(_MoneyBase, rate));
}

void GameController::SetupPoseSet(int setNum) {
  if (GameMode != App::GameMode::Bonus) {
    // Level numbers start at 1, so with 3 sets levels 1, 2, 3, 4 give sets 0, 1, 2, 0. A setNum of
    // 0 skips the division, and the clamp lifts the -1 that level 0 would give.
    int set = setNum == 0 ? 0 : (StageDisplayNo - 1) % setNum;
    PoseSet = std::clamp(set, 0, std::max(setNum, 0));
  }
  WarmHeartMaterials();
}

void GameController::WarmHeartMaterials() {
  // Fire and forget: the loads warm the store's cache for the hearts' later blocking fetches.
  for (Pose pose : {Pose::A, Pose::B, Pose::C}) {
    (void)Game::Res::MaterialHolder::LoadAsync(Define::Path::Heart(pose, PoseSet), gameObject());
  }
}

int GameController::SavedNextCostumeNo() const {
  SaveManager* save = Instance::save();
  return save ? save->Game().Skin.NextCostumeNo : 0;
}

void GameController::Awake() { GuardDuplicate(); }

void GameController::Start() {
  status_.Subscribe([](GameStatus s) { Log::Info(Engine::Format("{0}", std::string(ToString(s)))); }).AddTo(*this);
  Setup();
}

void GameController::Setup() {
  UnlockSkinNo = SavedNextCostumeNo();
  // Only the first Init is acted on, one frame later. The mode is read when the callback runs, so
  // it may still be set after Setup.
  status_.Where([](GameStatus s) { return s == GameStatus::Init; })
      .First()
      .DelayFrame(1)
      .Subscribe([this] { SetStatus(GameMode == App::GameMode::Bonus ? GameStatus::BonusStart : GameStatus::Top); })
      .AddTo(*this);
  status_.Where([](GameStatus s) { return s == GameStatus::Complete && GameMode == App::GameMode::Bonus; })
      .Subscribe([this] { SetStatus(GameStatus::NewCostume); })
      .AddTo(*this);
}

}  // namespace Frostline::App::Manager
