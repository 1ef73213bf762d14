/*
 * Keeps the enabled lights in one static list, in the order they were enabled, and the front one
 * is the main light. Disabling it hands the role to the next in line.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Light*>& Lights() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

// A light destroyed while still enabled must leave the list too, or main() could return a dangling
// pointer.
Light::~Light() { OnDisable(); }
Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }
void Light::OnEnable() {
  // Enabling twice must not list a light twice.
  if (std::find(Lights().begin(), Lights().end(), this) == Lights().end()) Lights().push_back(this);
}
void Light::OnDisable() {
  Lights().erase(std::remove(Lights().begin(), Lights().end(), this), Lights().end());
}

}  // namespace Engine
