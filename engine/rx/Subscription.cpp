#include "engine/rx/Subscription.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/rx/SubscriptionBag.h"

namespace Engine {

void Subscription::AddTo(Component& owner) && {
  if (!dispose_) return;
  if (!owner.IsAlive()) {
    Dispose();
    return;
  }
  // Destroy hooks must be copyable, so the subscription is shared with the hook.
  auto held = std::make_shared<Subscription>(std::move(*this));
  owner.AddDestroyHook([held] { held->Dispose(); });
}

void Subscription::AddTo(SubscriptionBag& bag) && { bag.Add(std::move(*this)); }

}  // namespace Engine
