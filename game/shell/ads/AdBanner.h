#pragma once
// The banner advertisement as game code calls it: the calls go to the banner backend that registered
// itself last; with none they do nothing.

#include "game/shell/ads/AdBase.h"

namespace Frostline::Ad {

class AdBanner : public AdBase {
 public:
  static void Show();
  static void Hide();
  static void Load();
  // The registered backend, or null.
  static AdBase* Backend() { return _Instance.Get(); }

 protected:
  void SetInstance(AdBase* instance) override { _Instance = instance; }

 private:
  static inline Engine::Ref<AdBase> _Instance;
};

}  // namespace Frostline::Ad
