#include "game/core/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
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

void GameController::AddHeart(int add, float delay) {
  heart_.SetValue(std::clamp(heart_.Value() + add, 0, HeartMax));
  auto show = [this, add] { heartDisplay_.SetValue(std::clamp(heartDisplay_.Value() + add, 0, HeartMax)); };
  if (delay == 0.0f) {
    show();
  } else {
    Engine::Rx::Timer(delay).Subscribe(show).AddTo(*this);
  }
}

void GameController::AddDiamond(int add, float delay) {
  diamond_.SetValue(Utility::AddCount(diamond_.Value(), add));
  auto show = [this, add] { diamondDisplay_.SetValue(Utility::AddCount(diamondDisplay_.Value(), add)); };
  if (delay == 0.0f) {
    show();
  } else {
    Engine::Rx::Timer(delay).Subscribe(show).AddTo(*this);
  }
}

void GameController::AddMoney(int value) {
  _MoneyBase = Utility::AddCount(_MoneyBase, value);
  money_.SetValue(_MoneyBase);
}

void GameController::SetMoneyRate(float rate) {
  money_.SetValue(Utility::ScaleCount(_MoneyBase, rate));
}

void GameController::SetupPoseSet(int setNum) {
  if (GameMode != App::GameMode::Bonus) {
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
