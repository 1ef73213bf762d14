#pragma once
// Shared lookups of the button child followers: the button on the parent or nearest ancestor, the
// enabled condition, and the disabled alpha.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Frostline::Core::UI::ButtonChildFollow {

inline Engine::Button* FindButton(const Engine::Component& self) {
  Engine::Transform* parent = self.transform()->parent();
  return parent ? parent->gameObject()->GetComponentInParent<Engine::Button>(true) : nullptr;
}

// The group's interactable flag when a group is set, else the button's.
inline bool GroupOrButton(const Engine::CanvasGroup* group, const Engine::Button* button) {
  if (group) return group->interactable;
  return button && button->interactable;
}

inline float DisabledAlpha(const Engine::Button* button) {
  return button ? button->colors.disabledColor.a : Engine::ColorBlock{}.disabledColor.a;
}

}  // namespace Frostline::Core::UI::ButtonChildFollow
