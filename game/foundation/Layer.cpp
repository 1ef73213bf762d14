#include "game/foundation/Layer.h"

#include "engine/core/ProjectSettings.h"

namespace Frostline::App::Layer {

int Number(std::string_view name) { return Engine::LayerMask::NameToLayer(name); }

uint32_t Mask(std::string_view name) {
  // Shift counts wrap at 32, so -1 lands on bit 31.
  const unsigned shift = static_cast<unsigned>(Number(name)) & 31u;
  return 1u << shift;
}

uint32_t Inverse(std::string_view name) { return ~Mask(name); }

uint32_t Exclusive(std::string_view name) { return Inverse(name) & 0x7FFFFFFFu; }

}  // namespace Frostline::App::Layer
