#pragma once
// Base of the banner and rectangle backends. The ad service has one banner slot, shared by the
// banner and the rectangles: `_CurrentInstance` is the backend that owns it, and taking it over
// destroys what the other kind loaded.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Frostline::Ad {

class AdBase : public Engine::Behaviour {
 public:
  bool _IsShow = false;
  static inline Engine::Ref<AdBase> _CurrentInstance;

  // Shows (taking the slot over when another backend owns it); nothing when already shown.
  void ShowBase();
  // Hides when shown.
  void HideBase();
  // Loads into the slot (taking it over) and keeps it hidden.
  void LoadBase();

 protected:
  virtual void SetInstance(AdBase* instance) = 0;
  virtual void ShowAd() = 0;
  virtual void HideAd() = 0;
  virtual void LoadAd(bool isSetup) = 0;
  virtual void PostHideAd() {}
  virtual void ChangeInstance() {}
  virtual void CreateTexture() {}
  // The first run: hidden, registered with its facade, loaded.
  virtual void Setup();
  void Start() override { Setup(); }

 private:
  void TakeSlot();
};

}  // namespace Frostline::Ad
