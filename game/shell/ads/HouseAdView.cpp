/*
 * Shows and times the house ads. Each Show call stores an end callback and a remaining time, and
 * that stored callback is also the mark that the card is open. Update counts the time down and
 * refreshes label, bar and close button; a tap or the end of the video then hides the card and
 * runs the callback.
 */
#include "game/shell/ads/HouseAdView.h"

#include <cmath>
#include <utility>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TextData.h"
#include "game/shell/ButtonExtension.h"

namespace Frostline::Ad {

void HouseAdView::Awake() {
  if (auto* b = _Banner.Get()) b->SetActive(false);
  if (auto* i = _Interstitial.Get()) i->SetActive(false);
  if (auto* v = _Video.Get()) v->SetActive(false);
}

void HouseAdView::Start() {
  if (Engine::Button* close = _InterstitialClose.Get()) {
    Ext::ButtonExtension::OnClickAsObservable(*close).Subscribe([this] { CloseInterstitial(); }).AddTo(*this);
  }
  if (Engine::Button* close = _VideoClose.Get()) {
    Ext::ButtonExtension::OnClickAsObservable(*close).Subscribe([this] { EndVideo(false); }).AddTo(*this);
  }
}

void HouseAdView::SetBanner(bool visible, Engine::Services::BannerSize) {
  if (auto* b = _Banner.Get()) b->SetActive(visible);
}

void HouseAdView::ShowInterstitial(float closableAfterSec, std::function<void()> closed) {
  interstitialClosed_ = std::move(closed);
  interstitialLeft_ = closableAfterSec;
  // No count is negative, so -1 makes the next Update write the label even if the new count equals
  // the last one shown.
  shownCount_ = -1;
  if (auto* close = _InterstitialClose.Get()) close->interactable = closableAfterSec <= 0.0f;
  if (auto* i = _Interstitial.Get()) i->SetActive(true);
}

void HouseAdView::ShowVideo(float lengthSec, std::function<void(bool)> ended) {
  videoEnded_ = std::move(ended);
  videoLength_ = videoLeft_ = lengthSec;
  shownCount_ = -1;
  if (auto* v = _Video.Get()) v->SetActive(true);
}

void HouseAdView::CloseInterstitial() {
  // Checks the time itself, so a close before the count-down ends is ignored whatever state the
  // button is in.
  if (!interstitialClosed_ || interstitialLeft_ > 0.0f) return;
  if (auto* i = _Interstitial.Get()) i->SetActive(false);
  // The member is emptied before the call, so a callback that opens the next interstitial keeps
  // the new one's callback.
  std::exchange(interstitialClosed_, nullptr)();
}

void HouseAdView::EndVideo(bool watched) {
  // Whichever comes first, the close button or the end of the time, settles the result; a later
  // call finds no callback and does nothing.
  if (!videoEnded_) return;
  if (auto* v = _Video.Get()) v->SetActive(false);
  std::exchange(videoEnded_, nullptr)(watched);
}

void HouseAdView::Update() {
  // Ads run on unscaled time: a paused or slowed game does not stretch them.
  const float dt = Engine::Time::unscaledDeltaTime();
  if (interstitialClosed_) {
    interstitialLeft_ = std::max(0.0f, interstitialLeft_ - dt);
    // Rounded up, so 2.3 s left shows 3, and 0 appears only when the time is really over.
    const int count = static_cast<int>(std::ceil(interstitialLeft_));
    if (count != shownCount_) {
      shownCount_ = count;
      if (auto* label = _InterstitialCount.Get()) {
        label->text = count > 0 ? Utility::TextData::Get("Ad_CloseIn", count) : Utility::TextData::Get("Common_Close");
      }
      if (auto* close = _InterstitialClose.Get()) close->interactable = count == 0;
    }
  }
  if (videoEnded_) {
    videoLeft_ = std::max(0.0f, videoLeft_ - dt);
    if (auto* bar = _VideoBar.Get()) {
      // With 2 s left of 5 the bar stands at 0.6; a zero length counts as full instead of dividing
      // by zero.
      const float done = videoLength_ > 0.0f ? 1.0f - videoLeft_ / videoLength_ : 1.0f;
      bar->anchorMax.x = done;
      bar->ApplyLayout();
    }
    const int count = static_cast<int>(std::ceil(videoLeft_));
    if (count != shownCount_) {
      shownCount_ = count;
      if (auto* label = _VideoCount.Get()) label->text = Utility::TextData::Get("Ad_RewardIn", count);
    }
    if (videoLeft_ <= 0.0f) EndVideo(true);
  }
}

}  // namespace Frostline::Ad

FL_TYPE(Frostline::Ad::HouseAdView)
