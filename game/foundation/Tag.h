#pragma once
// Tags of the single scene objects the game finds at run time.

#include <string_view>

namespace Frostline::App::Tag {

inline constexpr std::string_view Camera = "MainCamera";
inline constexpr std::string_view Player = "Player";

namespace Game {
inline constexpr std::string_view Prefix = "Game/";
inline constexpr std::string_view GoalPos = "Game/GoalPos";
inline constexpr std::string_view NewCostumeCamera = "Game/NewCostumeCamera";
inline constexpr std::string_view StageRoot = "Game/StageRoot";
inline constexpr std::string_view GoalTopFloor = "Game/GoalTopFloor";
}  // namespace Game

namespace Pooler {
inline constexpr std::string_view Prefix = "Pooler/";
inline constexpr std::string_view MoveLine = "Pooler/MoveLine";
}  // namespace Pooler

namespace UI {
inline constexpr std::string_view Prefix = "UI/";
inline constexpr std::string_view Heart = "UI/Heart";
inline constexpr std::string_view Diamond = "UI/Diamond";
inline constexpr std::string_view Coin = "UI/Coin";
inline constexpr std::string_view CurrentCoin = "UI/CurrentCoin";
}  // namespace UI

}  // namespace Frostline::App::Tag
