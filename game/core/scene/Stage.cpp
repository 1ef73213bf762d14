#include "game/core/scene/Stage.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/FadeManager.h"
#include "game/core/GameController.h"
#include "game/core/ICoinCounter.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ext/SceneObjectExtension.h"
#include "game/foundation/Count.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"
#include "game/shell/SkinUtil.h"
#include "game/shell/ads/AdBanner.h"

namespace Frostline::App::Scene {

namespace {

// The first entry with this stage number; -1 when there is none.
int FindStage(const std::vector<Data::DataStage::OrderData>& list, int no) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].StageNo == no) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void Stage::Init() {
  Manager::SaveManager* save = Instance::save();
  Manager::GameController* game = Instance::game();
  if (!save || !game || !_DataStage || !_DataGame) {
    Engine::Log::Error("Stage: the save manager, the game controller and the stage data are needed");
    return;
  }
  Manager::GameData& data = save->Game();
  Instance::SetGameMode(data.PlayingMode);
  const bool bonus = Instance::GameMode() == GameMode::Bonus;
  // The start-up content check refuses these lists empty; a stage is never built from nothing.
  if ((bonus ? _DataStage->OrderBonus : _DataStage->Order).empty()) {
    Engine::Log::Error(std::string("Stage: DataStage.") + (bonus ? "OrderBonus" : "Order") + " is empty");
    return;
  }
  if (bonus) {
    SetupBonus();
  } else {
    SetupDefault();
  }

  // Build the stage; this object owns the loaded template.
  const auto& list = bonus ? _DataStage->OrderBonus : _DataStage->Order;
  const auto& entry = list[static_cast<size_t>(game->StageIndex)];
  auto tpl = bonus ? _DataStage->LoadBonus(entry, gameObject()) : _DataStage->LoadStage(entry, gameObject());
  if (tpl) {
    Engine::GameObject* built = Engine::Instantiate(*tpl);
    if (bonus) built->SetTag(std::string(Tag::Game::StageRoot));
    // The ground and the pines never move: their draws are batched from the first frame.
    for (const char* still : {"Scenery/Snowfield", "Scenery/Rink", "Scenery/Pines"}) {
      if (Engine::GameObject* go = Ext::SceneObjectExtension::FindEx(*built, still))
        Ext::SceneObjectExtension::SetStatic(*go, true);
    }
    stage_.Reset(built);
  } else {
    // A stage that does not load leaves an empty course on which no run ends: name it as broken
    // content, which stops the program with the file's error instead of a silent hang.
    std::string error;
    Engine::AssetSystem::Get().store().LoadShared<Engine::Prefab>(entry.Name, &error);
    Engine::AssetSystem::Get().store().errors().Add(entry.Name, "", "",
                                                    error.empty() ? "the stage did not load" : error);
  }

  // Saved one frame after the completion handlers below have changed the data.
  game->OnCompletedObservable()
      .DelayFrame(1)
      .Subscribe([] {
        if (Manager::SaveManager* s = Instance::save()) s->Save();
      })
      .AddTo(*this);

  stageData_ = &save->GetStageData(Instance::GameMode(), game->StageNo);

  game->OnCompletedObservable()
      .Subscribe([this, bonus] {
        if (bonus) {
          SettleBonus();
        } else {
          Advance();
        }
      })
      .AddTo(*this);
}

void Stage::SetupBonus() {
  Manager::GameData& data = Instance::save()->Game();
  Manager::GameController* game = Instance::game();
  const auto& list = _DataStage->OrderBonus;
  if (FindStage(list, data.BonusStageNo) < 0) data.BonusStageNo = list.front().StageNo;
  const int index = FindStage(list, data.BonusStageNo);
  game->StageNo = list[static_cast<size_t>(index)].StageNo;
  game->StageIndex = index;
  game->DiamondMax = _DataGame->Bonus.MaxDiamondNum;
  game->AddDiamond(data.DiamondNum, 0.0f);
  // Bonus stages count one per three levels.
  game->StageDisplayNo = static_cast<int>(static_cast<float>(data.StageDisplayNo) / 3.0f);
}

void Stage::SetupDefault() {
  Manager::GameData& data = Instance::save()->Game();
  Manager::GameController* game = Instance::game();
  const auto& list = _DataStage->Order;
  if (FindStage(list, data.PlayingStageNo) < 0) data.PlayingStageNo = list.front().StageNo;
  const int index = FindStage(list, data.PlayingStageNo);
  game->StageNo = list[static_cast<size_t>(index)].StageNo;
  game->StageIndex = index;
  game->StageDisplayNo = data.StageDisplayNo;
  game->SetupPoseSet(static_cast<int>(_DataGame->Player.PoseSetColors.size()));
}

void Stage::Start() {
  _ActionStream.ThrottleFirst(0.1)
      .Where([](StageAction a) { return a == StageAction::Reload || a == StageAction::Next; })
      .Subscribe([this] { Reload(); })
      .AddTo(*this);
  if (Core::FadeManager* fade = Instance::fade()) fade->BlackIn(0.0f);
  // The scene's music components play only on a manager that exists: bring it up with the scene.
  Instance::sound();
  // At the first run, not at creation: the scene's ad backends (placed before this object) have
  // registered by now.
  Ad::AdBanner::Show();
}

void Stage::Advance() {
  Manager::GameData& data = Instance::save()->Game();
  Manager::GameController* game = Instance::game();
  const auto& order = _DataStage->Order;
  const int n = static_cast<int>(order.size());
  const int i = game->StageIndex;

  if (stageData_) {
    stageData_->IsClear = true;
    stageData_->Round = data.Round;
  }

  int next = 0;
  if (i + 1 < n) {
    next = order[static_cast<size_t>(i + 1)].StageNo;
  } else {
    // Past the last stage: play on from the loop start (1-based), one round further.
    // 1-based; the content check keeps it inside the list, this keeps a bad value from reading past it.
    const int loop = std::clamp(_DataGame->System.StageNoLoopStart, 1, n) - 1;
    next = order[static_cast<size_t>(loop)].StageNo;
    data.Round = Utility::AddCount(data.Round, 1);
  }
  if (data.PlayingStageNo == game->StageNo) data.StageDisplayNo = Utility::AddCount(data.StageDisplayNo, 1);
  data.PlayingStageNo = next;

  if (game->StageDisplayNo % 3 == 0 && !_DataStage->OrderBonus.empty()) {
    data.PlayingMode = GameMode::Bonus;
    const auto& bonus = _DataStage->OrderBonus;
    if (data.BonusStageNo == 0) {
      data.BonusStageNo = bonus.front().StageNo;
    } else {
      const int at = FindStage(bonus, data.BonusStageNo);
      data.BonusStageNo = bonus[static_cast<size_t>((at + 1) % static_cast<int>(bonus.size()))].StageNo;
    }
  }

  if (Game::Money::ICoinCounter* coin = Game::Money::ICoinCounter::Get())
    coin->SetDelay(game->IsGold ? 3.3f : 1.5f);
  data.Coin = Utility::AddCount(data.Coin, game->Money());
  game->NextGameMode = data.PlayingMode;
  Engine::Log::Info(
      Engine::Format("next round:{0}, {1}({2})", data.Round, data.StageDisplayNo, data.PlayingStageNo));
}

void Stage::SettleBonus() {
  Manager::GameData& data = Instance::save()->Game();
  Manager::GameController* game = Instance::game();
  if (stageData_) stageData_->IsClear = true;
  data.PlayingMode = GameMode::Default;
  data.DiamondNum = game->DiamondNum();
  if (data.DiamondNum >= game->DiamondMax) SetBonusReward(3.0f);
  game->NextGameMode = data.PlayingMode;
}

void Stage::SetBonusReward(float delaySec) {
  Manager::SaveManager* save = Instance::save();
  if (!save) return;
  Manager::GameData& data = save->Game();
  data.DiamondNum = 0;
  if (data.Skin.NextCostumeNo >= 0) {
    Game::Shop::SkinUtil::UnlockSkin(data.Skin, data.Skin.NextCostumeNo, _DataSkin.get());
    return;
  }
  // No costume left to unlock: coins instead.
  if (Game::Money::ICoinCounter* coin = Game::Money::ICoinCounter::Get()) coin->SetDelay(delaySec);
  if (_DataGame) data.Coin = Utility::AddCount(data.Coin, _DataGame->Bonus.MoneyReward);
  if (_DataSkin) Game::Shop::SkinUtil::SetNextCostume(data.Skin, *_DataSkin);
}

}  // namespace Frostline::App::Scene
