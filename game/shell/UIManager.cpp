/*
 * Gives access to the shared popup system as a UIManager; the cast yields null when the instance
 * is missing or of another type.
 */
#include "game/shell/UIManager.h"

#include "engine/assets/TypeRegistry.h"

namespace Frostline::Instance {
App::Manager::UIManager* ui() {
  return dynamic_cast<App::Manager::UIManager*>(Core::UI::PopupSystem::Instance());
}
}  // namespace Frostline::Instance

FL_TYPE(Frostline::App::Manager::UIManager)
