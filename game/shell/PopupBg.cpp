/*
 * Keeps the dimmer in step with its screens by polling them instead of listening. Start finds the
 * node, its Root and image, and collects the screens once, so a screen added later is not watched.
 * Update derives visibility, alpha and order afresh from that list.
 */
#include "game/shell/PopupBg.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/shell/UIBase.h"

namespace Frostline::Core::UI {

Engine::GameObject* PopupBg::RootObject() const {
  Engine::Transform* root = root_.Get();
  return root ? root->gameObject() : nullptr;
}

void PopupBg::Start() {
  Engine::Transform* node = gameObject()->name() == "PopupBg" ? transform() : transform()->Find("PopupBg");
  if (node) {
    node_ = node;
    if (Engine::Transform* root = node->Find("Root")) {
      root_ = root;
      if (auto* image = root->gameObject()->GetComponentInChildren<Engine::Image>(true)) {
        image_ = image;
        // The authored alpha has to be saved before Update starts to overwrite it.
        fullAlpha_ = image->color.a;
      }
    }
  }
  auto watched = GetComponentsInChildren<UIBase>(false);
  if (watched.empty()) {
    if (Engine::Transform* parent = transform()->parent()) {
      watched = parent->gameObject()->GetComponentsInChildren<UIBase>(false);
    }
  }
  for (UIBase* s : watched) screens_.emplace_back(s);
}

void PopupBg::Update() {
  bool shown = false;
  int highest = 0;
  Engine::Image* image = image_.Get();
  for (const auto& ref : screens_) {
    const UIBase* screen = ref.Get();
    if (!screen || !screen->IsEnableBg() || !screen->IsShow()) continue;
    shown = true;
    const int index = screen->SiblingIndex();
    highest = std::max(highest, index);
    // True for a screen at least as high as those before it, so the top-most writes last: with
    // indices 2, 5, 3 the alpha comes from 5.
    if (index == highest && image) {
      image->color.a = screen->IsBgMask() ? fullAlpha_ : HiddenAlpha;
    }
  }
  // Only Root is switched off. This component may sit on the node itself and would stop updating
  // with it.
  if (Engine::GameObject* root = RootObject()) root->SetActive(shown);
  if (shown) {
    // With the top screen at 5 and the dimmer below it, the dimmer goes to 4; the clamp keeps
    // index 0 from giving -1.
    if (Engine::Transform* node = node_.Get()) node->SetSiblingIndex(std::max(highest - 1, 0));
  }
}

}  // namespace Frostline::Core::UI

FL_TYPE(Frostline::Core::UI::PopupBg)
