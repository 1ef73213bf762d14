#pragma once
// The stage scene's presenter: picks the stage and mode from the save data, builds the stage and
// hands the run to the game-state controller; on completion it records the result and advances the
// saved progress (next stage, level number, round, bonus turn, coins), saving one frame later. Every
// next stage and every retry reloads the stage scene.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataSkin.h"
#include "game/core/data/DataStage.h"
#include "game/core/scene/Base.h"
#include "game/core/scene/IStage.h"

namespace Frostline::App::Manager {
struct StageData;
}

namespace Frostline::App::Scene {

class Stage : public Base, public IStage {
 public:
  std::shared_ptr<Data::DataStage> _DataStage;
  std::shared_ptr<Data::DataGame> _DataGame;
  std::shared_ptr<Data::DataSkin> _DataSkin;
  FL_FIELDS(_DataStage, _DataGame, _DataSkin)

  void Init() override;

  void OnReload() { _ActionStream.OnNext(StageAction::Reload); }
  void OnBack() { _ActionStream.OnNext(StageAction::Back); }
  void OnNext() { _ActionStream.OnNext(StageAction::Next); }
  Engine::Observable<StageAction> OnActionObservable() override { return _ActionStream.AsObservable(); }

  // Pays the bonus reward: the costume being worked towards, or coins when none is left.
  void SetBonusReward(float delaySec);

  // The built stage (null before Init or when its template is missing).
  Engine::GameObject* StageObject() const { return stage_.Get(); }

 protected:
  void Start() override;

 private:
  void SetupBonus();
  void SetupDefault();
  // On Complete: ordinary stage / bonus stage.
  void Advance();
  void SettleBonus();

  Engine::Subject<StageAction> _ActionStream;
  Manager::StageData* stageData_ = nullptr;
  Engine::Ref<Engine::GameObject> stage_;
};

}  // namespace Frostline::App::Scene
