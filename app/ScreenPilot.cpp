/*
 * Taps through the game's screens outside play, making at most one decision a frame. Step restarts
 * the waits when the status changes, then lets the first taker have the frame: a finger still
 * held, an open ad, a popup, and last the action for the current status. The tap helpers share
 * settled_, targetId_ and sinceTap_, so one target is waited on at a time and a tap for one
 * purpose delays the next for another. Screens come from a cached scan of the world. Where a
 * screen is missing or stuck, StepIn moves the game on itself, once per status.
 */
#include "app/ScreenPilot.h"

#include "game/shell/ads/HouseAdView.h"

#include <string>

#include "app/Finger.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/scene/Stage.h"
#include "game/shell/Top.h"
#include "game/shell/shop/Shop.h"
#include "game/shell/UIBase.h"

namespace Frostline {

using App::GameStatus;
using App::Manager::GameController;
using Core::UI::UIBase;

namespace {

// A case-sensitive substring test: "NextButton" holds "Next", "nextButton" does not. An empty list
// matches nothing.
bool NameHolds(const std::string& name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (name.find(n) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// Scales with the display: at 1080 by 1920 pixels the spot is (432, 806.4).
Engine::Vector2 ScreenPilot::OpenSpot() {
  return {static_cast<float>(Engine::Screen::width()) * 0.4f, static_cast<float>(Engine::Screen::height()) * 0.42f};
}

namespace {
bool IsScreen(const UIBase& screen, std::string_view className) {
  // A screen already asked to go can still turn up in a scan or the cache, so it is refused here.
  // Either its class name or its object's name is enough for a match.
  return !screen.IsDestroyRequested() &&
         (screen.ClassName() == className || screen.gameObject()->name() == className);
}
}  // namespace

UIBase* ScreenPilot::FindScreen(Engine::World& world, std::string_view className) {
  for (UIBase* screen : world.FindObjectsOfType<UIBase>(true)) {
    if (IsScreen(*screen, className)) return screen;
  }
  return nullptr;
}

UIBase* ScreenPilot::FindScreenCached(Engine::World& world, std::string_view className) {
  // Screens live as long as their scene: one already known answers until it goes (a scene load),
  // so the world is walked again only for a screen not known yet, and only after objects came.
  auto known = [&]() -> UIBase* {
    for (const auto& ref : screens_) {
      UIBase* screen = ref.Get();
      if (screen && IsScreen(*screen, className)) return screen;
    }
    return nullptr;
  };
  if (screensWorld_ == &world) {
    if (UIBase* screen = known()) return screen;
    // Only a miss relies on the version: while the hierarchy is unchanged, a new scan would find
    // nothing more.
    if (screensVersion_ == world.hierarchyVersion()) return nullptr;
  }
  screens_.clear();
  // The scan keeps all the screens, not just the one asked for, so a later lookup by another name
  // is answered from the same list.
  for (UIBase* screen : world.FindObjectsOfType<UIBase>(true)) screens_.emplace_back(screen);
  screensVersion_ = world.hierarchyVersion();
  screensWorld_ = &world;
  return known();
}

Engine::Button* ScreenPilot::FindButton(const UIBase& screen, std::initializer_list<std::string_view> names) {
  return FindButtonUnder(*screen.gameObject(), names);
}

// The order under the root decides, not the order of the names: {"Center", "Left"} gives whichever
// matching button comes first.
Engine::Button* ScreenPilot::FindButtonUnder(const Engine::GameObject& root, std::initializer_list<std::string_view> names) {
  for (Engine::Button* b : root.GetComponentsInChildren<Engine::Button>(false)) {
    if (!b->IsInteractable()) continue;
    // The name is on the button's object or on the object that carries it (a "Next" holder).
    const Engine::Transform* parent = b->transform()->parent();
    if (NameHolds(b->gameObject()->name(), names) || (parent && NameHolds(parent->gameObject()->name(), names))) {
      return b;
    }
  }
  return nullptr;
}

Engine::Vector2 ScreenPilot::ScreenCentre(const Engine::Button& button) {
  const auto* rect = dynamic_cast<const Engine::RectTransform*>(button.transform());
  const auto* canvas = button.GetComponentInParent<Engine::Canvas>();
  // Without a rectangle or a canvas the button cannot be placed on the display, so callers get the
  // open spot instead.
  if (!rect || !canvas) return OpenSpot();
  Engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so half their sum is the middle: (100, 200) and (300,
  // 260) give (200, 230).
  return canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
}

bool ScreenPilot::CanBuyCostume(Engine::World& world) {
  auto* stage = world.FindObjectOfType<App::Scene::Stage>(true);
  auto* save = world.FindObjectOfType<App::Manager::SaveManager>(true);
  if (!stage || !save || !stage->_DataGame || !stage->_DataSkin) return false;
  const auto& game = save->Game();
  // Holding exactly the price is enough.
  if (game.Coin < stage->_DataGame->System.SkinUnlockMoneyAmount) return false;
  for (const auto& c : stage->_DataSkin->Costumes) {
    if (c.UnlockType != Data::UnlockType::Money) continue;
    bool owned = false;
    // The type is compared as well as the number, because the unlock list is shared between skin
    // types.
    for (const auto& u : game.Skin.Unlocks) owned = owned || (u.Type == Data::SkinType::Costume && u.No == c.No);
    if (!owned) return true;
  }
  return false;
}

// Must be called each frame with the current target, as each call counts as one frame. No button,
// or a different one, starts the count again. With the defaults, a new button is tapped on its
// 20th call at the earliest, and later if the last tap was under 60 frames ago. The count is not
// cleared by a tap, so a button that stays up is tapped again each time the retap gap has passed.
bool ScreenPilot::TapWhenSettled(Engine::Button* button, int settle, int retap) {
  if (!button) {
    settled_ = 0;
    return false;
  }
  if (button->GetInstanceID() != targetId_) {
    targetId_ = button->GetInstanceID();
    settled_ = 0;
  }
  if (++settled_ >= settle && sinceTap_ >= retap) {
    finger_.Tap(ScreenCentre(*button));
    sinceTap_ = 0;
    return true;
  }
  return false;
}

bool ScreenPilot::FlipSwitches(Engine::World& world) {
  if (switchTaps_ >= SwitchTaps) return false;
  // A title that never settles is left to the steps below.
  if (waited_ > StuckScreenFrames / 2) {
    switchTaps_ = SwitchTaps;
    return false;
  }
  UIBase* top = FindScreenCached(world, "Top");
  // With no title screen this returns false, so the steps after it can count the missing screen. A
  // title that is there but hidden or in transition returns true and holds everything back.
  if (!top || !top->IsShow() || UIBase::IsTransition()) return top != nullptr;
  // Taps 0 and 1 go to the music switch, 2 and 3 to the sound switch, so each is flipped twice and
  // ends where it began.
  const std::string_view name = switchTaps_ < 2 ? "MusicSwitch" : "SoundSwitch";
  // A switch that is there but not up yet (the screen's content still waking) is waited for.
  bool there = false;
  for (Engine::Button* b : top->gameObject()->GetComponentsInChildren<Engine::Button>(true))
    there = there || NameHolds(b->gameObject()->name(), {name});
  if (!there) {
    switchTaps_ = SwitchTaps;  // a title without switches
    return false;
  }
  // The counter moves only in a frame that really taps, since the second test runs only after the
  // first is true.
  if (TapWhenSettled(FindButton(*top, {name}), SwitchSettleFrames, SwitchRetapFrames) &&
      ++switchTaps_ == SwitchTaps) {
    // Sets the gap counter to 60 - 8 = 52, so the 60 frames TapOpen asks for are reached 8 frames
    // from now.
    sinceTap_ = RetapFrames - SwitchRetapFrames;  // the title's own tap follows as quickly
  }
  return true;
}

// Runs as a small state machine: None taps the title's shop button, Opening waits for the shop,
// Buying taps until the purchase shows, Leaving goes back. shopWaited_ runs across all the steps,
// so the whole visit shares one limit of 1800 frames. Done holds until a status change or Reset
// sets the step back to None.
bool ScreenPilot::VisitShop(Engine::World& world) {
  if (shop_ == ShopStep::Done) return false;
  ++shopWaited_;
  // A visit that cannot go on (no shop in the content, a button that never comes) gives up.
  if (shopWaited_ > StuckScreenFrames) {
    shop_ = ShopStep::Done;
    return false;
  }
  // Looked for again only when the one found is gone and objects came or went since.
  if (!shopScene_ && shopVersion_ != world.hierarchyVersion()) {
    shopScene_.Reset(world.FindObjectOfType<App::Scene::Shop>(true));
    shopVersion_ = world.hierarchyVersion();
  }
  auto* shop = shopScene_.Get();
  const bool shopUp = shop && !shop->IsDestroyRequested() && !shop->IsSliding() && shop->IsInputOn();
  switch (shop_) {
    case ShopStep::None: {
      if (!CanBuyCostume(world)) {
        shop_ = ShopStep::Done;
        return false;
      }
      UIBase* top = FindScreenCached(world, "Top");
      if (!top || !top->IsShow() || UIBase::IsTransition()) return true;
      Engine::Button* open = FindButton(*top, {"Shop"});
      if (!open) {
        shop_ = ShopStep::Done;
        return false;
      }
      const int64_t before = sinceTap_;
      TapWhenSettled(open);
      // A tap sets sinceTap_ to 0, so a smaller value than before means the button was tapped in
      // this call.
      if (sinceTap_ < before) shop_ = ShopStep::Opening;
      return true;
    }
    case ShopStep::Opening:
      if (shopUp) {
        shop_ = ShopStep::Buying;
        // Forgetting the shop button makes the buy button settle from zero.
        targetId_ = 0;
        const auto* next = shop->NextMoneyCostume();
        // Remembers which costume is on offer. The purchase is recognised later by the offer
        // moving on to another number, or to none.
        shopCostume_ = next ? next->No : -1;
      }
      return true;
    case ShopStep::Buying: {
      if (!shopUp) return true;
      const auto* next = shop->NextMoneyCostume();
      if (!next || next->No != shopCostume_ || !CanBuyCostume(world)) {
        // One costume a visit; the purchase also wore it.
        shop_ = ShopStep::Leaving;
        targetId_ = 0;
        return true;
      }
      TapWhenSettled(FindButtonUnder(*shop->gameObject(), {"Buy"}));
      return true;
    }
    case ShopStep::Leaving: {
      if (!shop || shop->IsDestroyRequested()) {
        auto* host = FindScreenCached(world, "ShopScreen");
        // The shop object can go before its host screen has closed, so the visit ends only once
        // the host is absent or hidden too.
        if (!host || !host->IsShow()) shop_ = ShopStep::Done;
        return true;
      }
      if (shopUp) TapWhenSettled(FindButtonUnder(*shop->gameObject(), {"Return"}));
      return true;
    }
    case ShopStep::Done:
      break;
  }
  return false;
}

// Clears the waits and the shop visit, but keeps switchTaps_, shared_ and fallbacks_, which span
// the pilot's whole life. Setting the status to Reset makes the next Step with any other status
// take its status-change branch.
void ScreenPilot::Reset() {
  status_ = GameStatus::Reset;
  shop_ = ShopStep::None;
  shopWaited_ = 0;
  waited_ = sinceTap_ = settled_ = 0;
  targetId_ = 0;
  steppedIn_ = false;
}

void ScreenPilot::Step(Engine::World& world, GameController& game) {
  world_ = &world;
  game_ = &game;
  if (game.Status() != status_) {
    status_ = game.Status();
    waited_ = settled_ = 0;
    // Starts with the gap already served, so the first tap in a new status waits only for its
    // target to settle.
    sinceTap_ = RetapFrames;
    targetId_ = 0;
    steppedIn_ = false;
    shop_ = ShopStep::None;
    shopWaited_ = 0;
  }
  ++waited_;
  ++sinceTap_;
  // The two counters above still advance while the finger is down, but no target settles in those
  // frames.
  if (finger_.held()) return;
  if (HandleAd(world)) return;
  if (HandlePopup(world)) return;
  switch (status_) {
    case GameStatus::Top:
      if (FlipSwitches(world) || VisitShop(world)) break;
      TapOpen(world, "Top");
      break;
    case GameStatus::BonusStart:
      TapButton(world, "Bonus", {"Try", "Start", "Challenge", "Play"});
      break;
    case GameStatus::BonusWait:
      TapOpen(world, "Bonus");
      break;
    case GameStatus::Complete:
      // A bonus stage goes on to the new-costume screen by itself.
      if (GameController::GameMode == App::GameMode::Bonus) break;
      // The first clear is shared once, as a player keeping a picture of it would.
      if (!shared_) {
        // A result screen without a share button has nothing to share.
        if (UIBase* screen = FindScreenCached(world, "Result");
            screen && screen->IsShow() && !UIBase::IsTransition() && !FindButton(*screen, {"Share"})) {
          shared_ = true;
          TapButton(world, "Result", {"Next"});
          break;
        }
        TapButton(world, "Result", {"Share"});
        // Step has already raised sinceTap_ this frame, so 0 can only mean that the share button
        // was just tapped. After 900 frames sharing is given up, and either way the next button
        // then settles from zero.
        if (sinceTap_ == 0 || waited_ >= StuckScreenFrames / 2) {
          shared_ = true;
          settled_ = 0;
          targetId_ = 0;
        }
        break;
      }
      TapButton(world, "Result", {"Next"});
      break;
    case GameStatus::NewCostume:
      TapButton(world, "NewCostume", {"Next", "Later"});
      break;
    case GameStatus::GameOver:
      TapOpen(world, "Failed");
      break;
    default:
      break;
  }
}

void ScreenPilot::TapOpen(Engine::World& world, std::string_view name) {
  UIBase* screen = FindScreenCached(world, name);
  if (!screen) {
    if (waited_ >= MissingScreenFrames) StepIn();
    return;
  }
  // The bonus start screen has closed by the time it waits for the tap; the others are up.
  const bool up = status_ == GameStatus::BonusWait || (screen->IsShow() && !UIBase::IsTransition());
  // This path waits on a screen rather than a button, so it counts settled_ itself and leaves
  // targetId_ alone.
  settled_ = up ? settled_ + 1 : 0;
  if (settled_ >= SettleFrames && sinceTap_ >= RetapFrames) {
    finger_.Tap(OpenSpot());
    sinceTap_ = 0;
  } else if (!up && waited_ >= StuckScreenFrames) {
    StepIn();
  }
}

void ScreenPilot::TapButton(Engine::World& world, std::string_view name,
                            std::initializer_list<std::string_view> names) {
  UIBase* screen = FindScreenCached(world, name);
  if (!screen) {
    if (waited_ >= MissingScreenFrames) StepIn();
    return;
  }
  Engine::Button* button = screen->IsShow() && !UIBase::IsTransition() ? FindButton(*screen, names) : nullptr;
  // Passing null on purpose clears the settle count while the screen is hidden, in transition or
  // without a matching button.
  TapWhenSettled(button);
  if (!button && waited_ >= StuckScreenFrames) StepIn();
}

bool ScreenPilot::HandlePopup(Engine::World& world) {
  UIBase* popup = FindScreenCached(world, "MessagePopup");
  if (!popup || !popup->IsShow()) return false;
  if (UIBase::IsTransition()) return true;
  if (Engine::Button* button = FindButton(*popup, {"Center", "Left"}); button && TapWhenSettled(button)) {
    // The next popup may reuse this button: it settles again before it is tapped.
    settled_ = 0;
    targetId_ = 0;
  }
  return true;
}

bool ScreenPilot::HandleAd(Engine::World& world) {
  if (!ads_) ads_ = world.FindObjectOfType<Ad::HouseAdView>(true);
  Ad::HouseAdView* ads = ads_.Get();
  if (!ads || (!ads->IsInterstitialOpen() && !ads->IsVideoOpen())) {
    adSettled_ = 0;
    return false;
  }
  // A video has no close button here: close stays null, nothing is tapped, and the true result
  // keeps the screens below waiting.
  Engine::Button* close = ads->IsInterstitialOpen() ? ads->InterstitialCloseButton() : nullptr;
  // The order of the tests matters: adSettled_ rises only in frames where the close button is
  // already interactable.
  if (close && close->interactable && ++adSettled_ >= SettleFrames && sinceTap_ >= RetapFrames) {
    finger_.Tap(ScreenCentre(*close));
    sinceTap_ = 0;
    adSettled_ = 0;
  }
  return true;
}

// Acts once per status, as steppedIn_ stays set until the status changes or Reset is called. It
// relies on the world and game that Step stored, and does nothing before the first Step.
bool ScreenPilot::StepIn() {
  if (steppedIn_ || !world_ || !game_) return false;
  steppedIn_ = true;
  auto* stage = world_->FindObjectOfType<App::Scene::Stage>(true);
  switch (status_) {
    case GameStatus::Top:
    case GameStatus::BonusWait:
      game_->SetStatus(GameStatus::Play);
      break;
    case GameStatus::BonusStart:
      game_->SetStatus(GameStatus::BonusWait);
      break;
    case GameStatus::Complete:
    case GameStatus::NewCostume:
      if (stage) stage->OnNext();
      break;
    case GameStatus::GameOver:
      if (stage) stage->OnReload();
      break;
    default:
      return false;
  }
  ++fallbacks_;
  return true;
}

}  // namespace Frostline
