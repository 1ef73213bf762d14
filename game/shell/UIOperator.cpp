/*
 * Turns presses on this object into the UI manager's operation flag, raised on pointer down and
 * lowered on pointer up.
 */
#include "game/shell/UIOperator.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "game/shell/UIManager.h"

namespace Frostline::Core::UI {

void UIOperator::Start() {
  auto& trigger = Engine::EventTrigger::On(*gameObject());
  // The handlers capture nothing and look the manager up at each event, so they keep no pointer to
  // it.
  trigger.AddListener(Engine::EventTriggerType::PointerDown, [](Engine::PointerEventData&) {
    if (auto* ui = Instance::ui()) ui->SetIsOperation(true);
  });
  trigger.AddListener(Engine::EventTriggerType::PointerUp, [](Engine::PointerEventData&) {
    if (auto* ui = Instance::ui()) ui->SetIsOperation(false);
  });
}

}  // namespace Frostline::Core::UI

FL_TYPE(Frostline::Core::UI::UIOperator)
