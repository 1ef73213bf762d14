#pragma once
// Fixed timings and the asset keys the game builds from data.

#include <string>

#include "game/foundation/Enums.h"

namespace Frostline::App::Define {

// Seconds after a completed stage before the result screen opens (ordinary and gold clears).
inline constexpr float ResultDefaultDelaySec = 0.5f;
inline constexpr float ResultGoldDelaySec = 2.3f;

namespace Path {
inline const std::string HeartSet = "HeartSet";
inline const std::string Money = "Assets/Prefabs/Game/Runtime/Money.prefab";
inline const std::string BranchChoice = "Assets/Prefabs/Game/Runtime/BranchChoice.prefab";
inline const std::string BonusDiamond = "Assets/Prefabs/Game/Runtime/BonusDiamond.prefab";

std::string Shadow(int poseSet);
std::string Board(int poseSet);
std::string ComboBoard(int poseSet);
std::string ArrowMat(int poseSet);
// "Sweet{0:00}": at least two digits.
std::string Sweet(int number);
// The heart material of one pose in one pose set ("Heart/C0.prefab").
std::string Heart(Pose pose, int poseSet);
// A runtime heart template by kind name ("Fever" -> ".../FeverHeart.prefab").
std::string Heart(const std::string& name);
}  // namespace Path

}  // namespace Frostline::App::Define
