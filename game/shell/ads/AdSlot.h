#pragma once
// One display slot (the banner or a rectangle) as game code calls it: the calls go to the slot's
// backend that registered itself last, and do nothing with none or while `Slot::Blocked()` holds.

#include "game/shell/ads/AdBase.h"

namespace Frostline::Ad {

template <class Slot>
class AdSlot : public AdBase {
 public:
  static void Show() {
    if (AdBase* b = Ready()) b->ShowBase();
  }
  static void Hide() {
    if (AdBase* b = Ready()) b->HideBase();
  }
  static void Load() {
    if (AdBase* b = Ready()) b->LoadBase();
  }
  // The registered backend, or null.
  static AdBase* Backend() { return _Instance.Get(); }

 protected:
  void SetInstance(AdBase* instance) override { _Instance = instance; }

 private:
  static AdBase* Ready() {
    AdBase* b = _Instance.Get();
    return b && !Slot::Blocked() ? b : nullptr;
  }
  static inline Engine::Ref<AdBase> _Instance;
};

}  // namespace Frostline::Ad
