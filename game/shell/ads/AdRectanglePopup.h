#pragma once
// The second rectangle, for popups; as AdRectangle.

#include "game/shell/ads/AdBase.h"

namespace Frostline::Ad {

class AdRectanglePopup : public AdBase {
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
