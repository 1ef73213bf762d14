#pragma once
// The bot's taps outside play, where a player would tap: anywhere on the title and the failure
// screen, the bonus start screen's try-it button and then the screen, the result's next button,
// the new-costume screen's next or later button. Screens are found by their class in the stage
// scene and buttons by name under them; a button is tapped at the centre of its screen rectangle
// once it has stood still and interactable for a moment.
//
// At the first title, it tries the music and the sound switch: each off, then on again, so the
// save ends as it began.
//
// At the title, when the wallet holds the price of the next coin costume, it first visits the shop:
// the title's shop button, the shop's buy button once the shop has slid in, then its return button.
//
// Where a screen is missing from the scene, the pilot takes the step the screen would have taken
// (sets the status, or asks the stage presenter for the next run or a retry) and counts it as a
// fallback, so a run without the screens still walks the outer loop.
//
// The first result screen is shared once (its share button), and a message popup is answered with
// its first button before anything under it is tapped.
//
// A house ad over the screens comes first: an interstitial is closed as soon as its close button
// wakes, and a rewarded video is watched to its end.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/foundation/Enums.h"

namespace Engine {
class World;
class Button;
class GameObject;
}  // namespace Engine

namespace Frostline::Core::UI {
class UIBase;
}
namespace Frostline::App::Manager {
class GameController;
}
namespace Frostline::App::Scene {
class Shop;
}
namespace Frostline::Ad {
class HouseAdView;
}

namespace Frostline {

class Finger;

class ScreenPilot {
 public:
  // Frames a screen or button must be up before it is tapped, and between two taps.
  static constexpr int SettleFrames = 20;
  static constexpr int RetapFrames = 60;
  // Frames to wait for a screen that the scene does not have before stepping in for it.
  static constexpr int MissingScreenFrames = 90;
  // A screen that shows nothing to tap for this long is stepped over as well.
  static constexpr int StuckScreenFrames = 60 * 30;

  explicit ScreenPilot(Finger& finger) : finger_(finger) {}

  // One frame outside play. The finger must be up (the caller lifts it when play ends).
  void Step(Engine::World& world, App::Manager::GameController& game);
  // Forget the per-status waits (a new controller, or a status change).
  void Reset();

  int fallbacks() const { return fallbacks_; }
  static constexpr int SwitchTaps = 4;
  // The switches answer at once, so their taps need little waiting: the button up this many
  // frames, and this many frames from one tap to the next (the title's start tap included). The
  // gap must outlast the buttons' click throttle (0.1 s, 6 frames): a second tap inside it is
  // dropped, and the switch stays off in the player's save.
  static constexpr int SwitchSettleFrames = 2;
  static constexpr int SwitchRetapFrames = 8;
  int switchTaps() const { return switchTaps_; }
  // Where a tap "anywhere" lands: left of the pose bar, below the in-level display.
  static Engine::Vector2 OpenSpot();

  static Core::UI::UIBase* FindScreen(Engine::World& world, std::string_view className);
  // The same answer from the screens of the last scan, scanning again only when the world's
  // objects changed since.
  Core::UI::UIBase* FindScreenCached(Engine::World& world, std::string_view className);
  // The first active, interactable button under `screen` whose name holds one of `names`.
  static Engine::Button* FindButton(const Core::UI::UIBase& screen, std::initializer_list<std::string_view> names);
  // The first active, interactable button under `root` whose name holds one of `names`.
  static Engine::Button* FindButtonUnder(const Engine::GameObject& root, std::initializer_list<std::string_view> names);
  // A coin costume is still locked and the wallet holds its price.
  static bool CanBuyCostume(Engine::World& world);
  // Centre of a UI object's rectangle in screen pixels.
  static Engine::Vector2 ScreenCentre(const Engine::Button& button);

 private:
  void TapOpen(Engine::World& world, std::string_view screen);
  void TapButton(Engine::World& world, std::string_view screen, std::initializer_list<std::string_view> names);
  // The shop visit at the title; true while it is under way (the title must not be tapped).
  bool VisitShop(Engine::World& world);
  // The first title's switch flips; true while they are under way.
  bool FlipSwitches(Engine::World& world);
  // Taps `button` once it has stood still for `settle` frames, `retap` frames after the last tap.
  bool TapWhenSettled(Engine::Button* button, int settle = SettleFrames,
                      int retap = RetapFrames);  // true in the frame it taps
  // Counts a step taken for a missing screen.
  bool StepIn();
  // A house ad over the screens: closes an interstitial once it may, sits out a video. True while
  // one is up.
  bool HandleAd(Engine::World& world);
  // A message popup (a share's report, a save failure): taps its first button. True while one is up.
  bool HandlePopup(Engine::World& world);

  Finger& finger_;
  App::GameStatus status_ = App::GameStatus::Reset;
  int64_t waited_ = 0;     // frames in this status
  int64_t sinceTap_ = 0;   // frames since the last tap
  int64_t settled_ = 0;    // frames the tap target has been up
  uint64_t targetId_ = 0;  // the button (or screen) being waited on
  bool steppedIn_ = false;
  enum class ShopStep { None, Opening, Buying, Leaving, Done };
  ShopStep shop_ = ShopStep::None;
  int64_t shopWaited_ = 0;
  int shopCostume_ = -1;  // the coin costume this visit buys
  int fallbacks_ = 0;
  bool shared_ = false;  // the bot shares its first clear, once
  int switchTaps_ = 0;   // of the first title's switches, off and on each
  App::Manager::GameController* game_ = nullptr;
  Engine::World* world_ = nullptr;
  std::vector<Engine::Ref<Core::UI::UIBase>> screens_;  // every screen, in world order
  uint64_t screensVersion_ = 0;  // the world's hierarchy version they were read at
  const Engine::World* screensWorld_ = nullptr;
  Engine::Ref<Ad::HouseAdView> ads_;
  Engine::Ref<App::Scene::Shop> shopScene_;
  uint64_t shopVersion_ = 0;
  int64_t adSettled_ = 0;
};

}  // namespace Frostline
