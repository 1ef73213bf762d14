/*
 * Thin forwards to the engine; the path is only joined, and nothing is created or checked on disk.
 */
#include "game/core/motion/Utility.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"

namespace Frostline::Utility {

std::string Utility::GetPath(const std::string& name) { return Engine::Application::persistentDataPath() + "/" + name; }

int Utility::GetRandom(int end) { return Engine::GetRandom(end); }

}  // namespace Frostline::Utility
