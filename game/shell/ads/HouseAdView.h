#pragma once
// What the house-ad service puts on screen: the banner strip at the bottom, an interstitial card
// with a close button that wakes after a count-down, and the rewarded "video": a few seconds of
// costume showcase with its own count-down, whose close button ends it early (and then without the
// reward). All of it is the game's own content from the text table; it sits on a canvas above every
// screen and, while a card is up, takes every tap.

#include <functional>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/HouseAdService.h"
#include "game/foundation/Roster.h"

namespace Engine {
class Button;
class Text;
class RectTransform;
}  // namespace Engine

namespace Frostline::Ad {

class HouseAdView : public Engine::Behaviour, public Engine::Services::IHouseAdView {
 public:
  Engine::Ref<Engine::GameObject> _Banner;
  Engine::Ref<Engine::GameObject> _Interstitial;
  Engine::Ref<Engine::Button> _InterstitialClose;
  Engine::Ref<Engine::Text> _InterstitialCount;
  Engine::Ref<Engine::GameObject> _Video;
  Engine::Ref<Engine::Button> _VideoClose;
  Engine::Ref<Engine::Text> _VideoCount;
  Engine::Ref<Engine::RectTransform> _VideoBar;
  FL_FIELDS(_Banner, _Interstitial, _InterstitialClose, _InterstitialCount, _Video, _VideoClose, _VideoCount,
            _VideoBar)

  void SetBanner(bool visible, Engine::Services::BannerSize size) override;
  void ShowInterstitial(float closableAfterSec, std::function<void()> closed) override;
  void ShowVideo(float lengthSec, std::function<void(bool watched)> ended) override;

  // For the bot and tests: what is up, and whether its close button is awake.
  bool IsInterstitialOpen() const { return static_cast<bool>(interstitialClosed_); }
  bool IsVideoOpen() const { return static_cast<bool>(videoEnded_); }
  Engine::Button* InterstitialCloseButton() const { return _InterstitialClose.Get(); }
  Engine::Button* VideoCloseButton() const { return _VideoClose.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CloseInterstitial();
  void EndVideo(bool watched);

  std::function<void()> interstitialClosed_;
  std::function<void(bool)> videoEnded_;
  float interstitialLeft_ = 0.0f;
  float videoLength_ = 0.0f, videoLeft_ = 0.0f;
  int shownCount_ = -1;
  Roster<HouseAdView>::Entry rosterEntry_{this};
};

}  // namespace Frostline::Ad
