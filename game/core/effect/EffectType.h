#pragma once
// The effects the game plays by type; the number is the pool index on the effect manager.

#include <cstdint>

namespace Frostline::App::Manager {

enum class EffectType : int32_t {
  PoseSuccess = 0,  // burst at the skater's centre when a pose matches
  Money = 1,        // burst where a coin is picked up
  Max = 2
};

}  // namespace Frostline::App::Manager
