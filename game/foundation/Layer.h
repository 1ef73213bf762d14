#pragma once
// Physics and rendering layer names, and masks built from them.

#include <cstdint>
#include <string_view>

namespace Frostline::App::Layer {

inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view Body = "Body";
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view Outline = "Outline";
inline constexpr std::string_view VsGround = "VsGround";
inline constexpr std::string_view Reflection = "Reflection";
inline constexpr std::string_view UI = "UI";
inline constexpr std::string_view UIOverray = "UIOverray";
inline constexpr std::string_view Shop = "Shop";
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Preview = "Preview";
inline constexpr std::string_view BonusThumbnail = "BonusThumbnail";

// The layer index for a name; -1 when there is no such layer.
int Number(std::string_view name);
// 1 shifted by the index modulo 32 (an unknown layer, -1, sets bit 31).
uint32_t Mask(std::string_view name);
uint32_t Inverse(std::string_view name);
// Inverse with bit 31 cleared too.
uint32_t Exclusive(std::string_view name);

}  // namespace Frostline::App::Layer
