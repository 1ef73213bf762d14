/*
 * Gives Behaviour's defaulted constructor and destructor one out-of-line home.
 */
#include "engine/core/Behaviour.h"

namespace Engine {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

}  // namespace Engine
