#pragma once
// The banner advertisement as game code calls it. Each call forwards to the banner backend present
// in the loaded scenes (an AdBannerBase component); with no backend present it does nothing.

#include "engine/core/Behaviour.h"

namespace Frostline::Ad {

// A banner backend: an ad service's banner slot.
class AdBannerBase : public Engine::Behaviour {
 public:
  virtual void ShowBase() = 0;
  virtual void HideBase() = 0;
  virtual void LoadBase() = 0;
};

class AdBanner {
 public:
  static void Show();
  static void Hide();
  static void Load();
  // The backend the calls go to, or null.
  static AdBannerBase* Backend();
};

}  // namespace Frostline::Ad
