#pragma once
// Runs `then` on the first frame in which the mediation service is initialised (at once when it
// already is); the wait ends with `owner`.

#include <functional>

#include "engine/core/Component.h"
#include "engine/rx/Rx.h"
#include "game/shell/ads/mediation/AdMediation.h"

namespace Frostline::Ad::Mediation {

inline void WhenInitialized(Engine::Component& owner, std::function<void()> then) {
  if (AdMediation::IsInitialized()) {
    then();
    return;
  }
  Engine::Rx::EveryUpdate()
      .Where([](int64_t) { return AdMediation::IsInitialized(); })
      .First()
      .Subscribe([then = std::move(then)](int64_t) { then(); })
      .AddTo(owner);
}

}  // namespace Frostline::Ad::Mediation
