/*
 * Wraps a button's click event as a stream: each subscription adds its own listener and removes it
 * by handle when it ends.
 */
#include "game/shell/ButtonExtension.h"

#include "engine/core/Ref.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Button.h"

namespace Frostline::Ext {

Engine::Observable<Engine::Unit> ButtonExtension::OnClickAsObservable(Engine::Button& btn) {
  // The stream may outlive the button, so both lambdas look it up again through the Ref before
  // touching onClick.
  Engine::Ref<Engine::Button> ref(btn);
  return Engine::Observable<Engine::Unit>::Create([ref](Engine::Observer<Engine::Unit> o) {
    Engine::Button* b = ref.Get();
    if (!b) return Engine::Subscription();
    const uint64_t handle = b->onClick.AddListener([next = std::move(o.onNext)] { next(Engine::Unit{}); });
    return Engine::Subscription([ref, handle] {
      if (Engine::Button* alive = ref.Get()) alive->onClick.RemoveListener(handle);
    });
  });
}

Engine::Observable<Engine::Unit> ButtonExtension::ClickObservable(Engine::Button& btn) {
  return OnClickAsObservable(btn).ThrottleFirst(ClickInterval);
}

}  // namespace Frostline::Ext
