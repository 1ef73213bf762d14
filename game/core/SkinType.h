#pragma once
// Kinds of unlockable skins; costumes are the only kind. Stored in the save file as an integer.

#include <cstdint>

namespace Frostline::Data {

enum class SkinType : int32_t { Costume = 0 };

}  // namespace Frostline::Data
