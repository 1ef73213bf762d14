#pragma once
// The steps the scene manager announces while scenes are opened, stacked and closed.

#include <cstdint>

namespace Frostline::App::Manager {

enum class SceneEvent : int32_t { PreLoad = 0, Loaded = 1, Showed = 2, Hide = 3, Hidden = 4, Unload = 5 };

}  // namespace Frostline::App::Manager
