/*
 * Holds tuning values in plain nested records, with no logic of its own. Defaults sit in the
 * member initializers, and each record names its fields in a field list, while the outer class
 * adds its sections to the fields of DataBase. ContentRules::Check loads the asset under the key
 * "DataGame" and compares its loop start with the stage order.
 */
#pragma once
// The game's tuning, in five sections. Read-only at run time.

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "game/core/data/DataBase.h"
#include "game/core/data/SmallRecords.h"

namespace Frostline::Data {

class DataGame : public DataBase {
 public:
  // PoseSetColors has no default entries, so a freshly constructed record holds no pose sets,
  // while the numbers and curves below start with usable values.
  struct PlayerData {
    float MoveSpeed = 1.0f;
    // One entry per pose set: the colours of poses A, B and C.
    std::vector<ArrayWrapper<Engine::Color>> PoseSetColors;
    float BonusMoveSpeed = 1.0f;
    // Speed gained per rewarded success, and its cap (ordinary and bonus stages).
    float AddSpeed = 0.5f;
    float SpeedMax = 2.0f;
    float BonusAddSpeed = 0.5f;
    float BonusSpeedMax = 2.0f;
    int SpinNum = 3;
    float SpinTimer = 10.0f;
    float SpinAddTimer = 3.0f;
    float SpinAddNum = 10.0f;
    float SpinSpeed = 360.0f;
    float KnockBackSec = 0.45f;
    float KnockBackDistance = 2.5f;
    float KnockBackHeight = 0.3f;
    float KnockBackSpeedUpSec = 1.0f;
    float JumpComboTimeScale = 0.4f;
    float JumpComboDistance = 3.0f;
    float JumpComboDistance2 = 2.0f;
    // Height over the first part of a jump combo (a rising arc) and over its second part.
    Engine::AnimationCurve JumpComboYBefore{{0.0f, 0.0f}, {0.5f, 0.9f}, {1.0f, 1.2f}};
    // Starts at 1.2, the height where JumpComboYBefore ends, so the two parts join without a step.
    // Change the end of one curve and the start of the other together.
    Engine::AnimationCurve JumpComboYAfter{{0.0f, 1.2f}, {0.5f, 0.9f}, {1.0f, 0.0f}};
    int JumpComboHeartRate = 2;
    float JumpComboHeartInterval = 0.7f;
    int JumpComboMoneyAmount = 3;
    float VisibleDistanceForward = 20.0f;
    float VisibleDistanceBack = 5.0f;
    // By default this list and GoalCoinRates hold nine rising values each; nothing in this type
    // ties their lengths together.
    std::vector<int> GoalHeartRates{5, 10, 30, 45, 60, 75, 85, 95, 99};
    std::vector<float> GoalCoinRates{1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.8f, 1.9f, 2.0f};
    float GoalJumpSec = 0.5f;
    // The curve begins and ends at 0, so the jump adds no height at either end; its middle key is
    // 2.0. BananaJump has the same form with a middle key of 1.5.
    Engine::AnimationCurve SlopeJump{{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}};
    float SnowManTimeScaleSelect = 0.3f;
    float SnowManTimeScaleJump = 0.7f;
    int SnowManMoney = 300;
    float SnowManDistanceSlow = 3.0f;
    float SnowManDistanceJumper = 5.0f;
    float SnowManDistanceSnowBlock = 9.0f;
    float SnowManJumpSpeed = 6.0f;
    Engine::AnimationCurve BananaJump{{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 0.0f}};
    float BananaTimeScaleSelect = 0.4f;
    float BananaTimeScaleJump = 0.7f;
    float BananaDistanceJumper = 2.0f;
    float BananaDistanceBanana = 6.0f;
    float BananaJumpSpeed = 6.0f;
    // Lists every member above; a tuning value added to the record needs its name here as well.
    FL_FIELDS(MoveSpeed, PoseSetColors, BonusMoveSpeed, AddSpeed, SpeedMax, BonusAddSpeed, BonusSpeedMax, SpinNum,
              SpinTimer, SpinAddTimer, SpinAddNum, SpinSpeed, KnockBackSec, KnockBackDistance, KnockBackHeight,
              KnockBackSpeedUpSec, JumpComboTimeScale, JumpComboDistance, JumpComboDistance2, JumpComboYBefore,
              JumpComboYAfter, JumpComboHeartRate, JumpComboHeartInterval, JumpComboMoneyAmount,
              VisibleDistanceForward, VisibleDistanceBack, GoalHeartRates, GoalCoinRates, GoalJumpSec, SlopeJump,
              SnowManTimeScaleSelect, SnowManTimeScaleJump, SnowManMoney, SnowManDistanceSlow,
              SnowManDistanceJumper, SnowManDistanceSnowBlock, SnowManJumpSpeed, BananaJump,
              BananaTimeScaleSelect, BananaTimeScaleJump, BananaDistanceJumper, BananaDistanceBanana,
              BananaJumpSpeed)
  };

  struct SystemData {
    // 1-based position in the stage order at which play continues after the last stage.
    int StageNoLoopStart = 2;
    int MoneyAmount = 5;
    int SkinUnlockMoneyAmount = 2000;
    FL_FIELDS(StageNoLoopStart, MoneyAmount, SkinUnlockMoneyAmount)
  };

  struct BonusData {
    int MaxDiamondNum = 180;
    int MoneyReward = 1000;
    FL_FIELDS(MaxDiamondNum, MoneyReward)
  };

  struct FruitData {
    int Max = 7;
    float AheadDistance = 3.0f;
    float Speed = 4.0f;
    float SpeedDamage = 2.0f;
    FL_FIELDS(Max, AheadDistance, Speed, SpeedDamage)
  };

  struct BoardShakeData {
    // Swings to 1 at a quarter of the time and to -0.5 at half, then returns to 0, so no
    // displacement is left when the shake ends.
    Engine::AnimationCurve Shake{{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, -0.5f}, {1.0f, 0.0f}};
    float ShakeSec = 0.5f;
    float ShakeWidth = 0.2f;
    FL_FIELDS(Shake, ShakeSec, ShakeWidth)
  };

  PlayerData Player;
  SystemData System;
  BonusData Bonus;
  FruitData Fruit;
  BoardShakeData BoardShake;
  // Only the sections are named here, since each one lists its own fields; the label and position
  // come from DataBase.
  FL_FIELDS_BASE(DataBase, Player, System, Bonus, Fruit, BoardShake)
};

}  // namespace Frostline::Data
