#pragma once
// The state of one stage run: status machine, mode, stage identity, hearts, diamonds, money,
// the pose slider's value and the pose set. Components read it and observe its streams.

#include <string_view>
#include <vector>

#include "engine/rx/Rx.h"
#include "game/foundation/Enums.h"
#include "game/foundation/Singleton.h"

namespace Frostline::App::Manager {

class GameController : public Core::Singleton<GameController> {
 public:
  static constexpr std::string_view SingletonName = "GameController";

  // Mode of the stage being played; survives scene loads.
  static inline App::GameMode GameMode = App::GameMode::Undefined;

  int StageIndex = 0;
  int StageNo = 0;
  int StageDisplayNo = 0;
  int GoalStepNum = 0;
  bool IsGold = false;
  int UnlockSkinNo = 0;
  int HeartMax = 0;
  int DiamondMax = 0;
  int PoseNum = 3;
  int PoseSet = 0;
  bool IsOverrideScene = false;
  int _MoneyBase = 0;
  App::GameMode NextGameMode = App::GameMode::Default;

  // Status.
  void SetStatus(GameStatus status) { status_.SetValue(status); }
  bool IsStatus(GameStatus status) const { return status_.Value() == status; }
  GameStatus Status() const { return status_.Value(); }
  Engine::Observable<GameStatus> OnStatusObservable() const { return status_; }
  Engine::Observable<GameStatus> OnCompletedObservable() const;
  Engine::Observable<GameStatus> OnGameOverObservable() const;
  // Top, Play or BonusWait, with nothing lying over the stage.
  bool IsPlayable() const;

  // One-off events.
  void SetEvent(GameEvent e) { event_.OnNext(e); }
  Engine::Observable<GameEvent> OnEventObservable() const { return event_; }

  // The pose slider, 0..1.
  void SetSlider(float value) { slider_.SetValue(value); }
  float Slider() const { return slider_.Value(); }
  Engine::Observable<float> OnSliderObservable() const { return slider_; }

  // Hearts held stay within 0..HeartMax; the display follows after `delay` seconds of game time.
  void AddHeart(int add, float delay);
  int HeartNum() const { return heart_.Value(); }
  int HeartDisplayNum() const { return heartDisplay_.Value(); }
  Engine::Observable<int> OnHeartObservable() const { return heart_; }
  Engine::Observable<int> OnHeartDisplayObservable() const { return heartDisplay_; }

  // Diamonds are not clamped.
  void AddDiamond(int add, float delay);
  int DiamondNum() const { return diamond_.Value(); }
  int DiamondDisplayNum() const { return diamondDisplay_.Value(); }
  Engine::Observable<int> OnDiamondObservable() const { return diamond_; }
  Engine::Observable<int> OnDiamondDisplayObservable() const { return diamondDisplay_; }

  // Coins of this run: AddMoney drops any rate; SetMoneyRate shows ceil(base x rate).
  void AddMoney(int value);
  void SetMoneyRate(float rate);
  int Money() const { return money_.Value(); }
  Engine::Observable<int> OnMoneyObservable() const { return money_; }

  // Rotates the pose set with the level number (ordinary mode) and warms the heart materials.
  void SetupPoseSet(int setNum);

  // Called once when the controller first runs.
  void Setup();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The costume being worked towards, from the save data.
  int SavedNextCostumeNo() const;
  // Starts loading this pose set's three heart materials, owned by this object.
  void WarmHeartMaterials();

  // Heart counts still on their way to the counter: shown once due, without a timer per heart.
  struct PendingHearts {
    double due;
    int add;
  };
  std::vector<PendingHearts> pendingHearts_;

  Engine::ReactiveProperty<float> slider_{0.5f};
  Engine::ReactiveProperty<int> heart_{0};
  Engine::ReactiveProperty<int> heartDisplay_{0};
  Engine::ReactiveProperty<int> diamond_{0};
  Engine::ReactiveProperty<int> diamondDisplay_{0};
  Engine::ReactiveProperty<int> money_{0};
  Engine::ReactiveProperty<GameStatus> status_{GameStatus::Init};
  Engine::Subject<GameEvent> event_;
};

}  // namespace Frostline::App::Manager
