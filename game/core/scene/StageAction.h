#pragma once
// What the stage's screens ask for: retry, back, or the next stage.

#include <cstdint>

namespace Frostline::App::Scene {

enum class StageAction : int32_t { Reload = 0, Back = 1, Next = 2 };

}  // namespace Frostline::App::Scene
