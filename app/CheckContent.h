#pragma once
// `frostline --check-content`: loads and instantiates all content headless, compiles the shaders
// off-screen and lists every error. The game runs the cheap part of it at every start.

#include <string>

#include "engine/assets/ContentError.h"

namespace Engine {
class AssetSystem;
}

namespace Frostline {

// Prints each error and a summary; returns 0 when the content is clean, 1 otherwise.
int RunCheckContent(const std::string& contentDir);

// The checks cheap enough for every start (the game's data rules); empty when the content passes.
Engine::ContentErrors CheckStartupContent(Engine::AssetSystem& assets);

}  // namespace Frostline
