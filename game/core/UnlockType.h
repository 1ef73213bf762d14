#pragma once
// How a costume is obtained.

#include <cstdint>

namespace Frostline::Data {

enum class UnlockType : int32_t { None = 0, Money = 1, Bonus = 2 };

}  // namespace Frostline::Data
