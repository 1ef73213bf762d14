/*
 * Fixes the order of a backend's hooks: slot ownership first, then loading, then showing or
 * hiding.
 */
#include "game/shell/ads/AdBase.h"

namespace Frostline::Ad {

void AdBase::Setup() {
  _IsShow = false;
  SetInstance(this);
  LoadAd(true);
  CreateTexture();
}

void AdBase::TakeSlot() {
  _CurrentInstance = this;
  ChangeInstance();
}

void AdBase::ShowBase() {
  if (_IsShow) return;
  _IsShow = true;
  // A backend that already owns the slot shows without loading again; a new owner must load first.
  if (_CurrentInstance.Get() != this) {
    TakeSlot();
    LoadAd(false);
  }
  ShowAd();
}

void AdBase::HideBase() {
  if (!_IsShow) return;
  _IsShow = false;
  HideAd();
  PostHideAd();
}

void AdBase::LoadBase() {
  if (_CurrentInstance.Get() != this) TakeSlot();
  LoadAd(false);
  HideAd();
}

}  // namespace Frostline::Ad
