/*
 * Passes button clicks through a subject, where they are throttled before reaching the scene
 * manager, and detaches from the button on destruction.
 */
#include "game/core/scene/Changer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/SceneManager.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Scene {

void Changer::Start() {
  clicks_.ThrottleFirst(0.1)
      .Subscribe([this] {
        if (Manager::SceneManager* m = Instance::scene()) m->Change(_Name, _IsSingle, {});
      })
      .AddTo(*this);
  if (auto* button = GetComponent<Engine::Button>())
    listener_ = button->onClick.AddListener([this] { clicks_.OnNext(); });
}

void Changer::OnDestroy() {
  // listener_ is still 0 if Start found no button, leaving nothing to remove.
  if (auto* button = GetComponent<Engine::Button>(); button && listener_)
    button->onClick.RemoveListener(listener_);
}

}  // namespace Frostline::App::Scene
