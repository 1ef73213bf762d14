#include "game/shell/KeyNavigator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/KeyBindings.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppPause.h"
#include "game/core/GameController.h"
#include "game/core/TextData.h"
#include "game/foundation/Instance.h"
#include "game/shell/MessagePopup.h"
#include "game/shell/PopupParam.h"
#include "game/shell/UIBase.h"
#include "game/shell/ads/HouseAdView.h"
#include "game/shell/develop/DevelopSystem.h"
#include "game/shell/UIManager.h"
#include "game/shell/shop/Shop.h"

FL_TYPE(Frostline::App::Presenter::KeyNavigator)

namespace Frostline::App::Presenter {

using Engine::Button;
using Engine::KeyAction;
using Engine::KeyBindings;
using Engine::KeyCode;

namespace {

bool NameHolds(std::string_view name, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) {
    if (name.find(p) != std::string_view::npos) return true;
  }
  return false;
}

// The button's own name or its holder's ("NextButton" under "Next").
bool ButtonNamed(const Button& b, std::initializer_list<std::string_view> parts) {
  const Engine::Transform* parent = b.transform()->parent();
  return NameHolds(b.gameObject()->name(), parts) || (parent && NameHolds(parent->gameObject()->name(), parts));
}

int SortingOrder(const Engine::Component& c) {
  const auto* canvas = c.GetComponentInParent<Engine::Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

}  // namespace

bool KeyNavigator::ScreenConfirmed() {
  return !buttonFocused_ && KeyBindings::Down(KeyAction::Confirm) && !KeyBindings::AltHeld();
}

namespace {
// Where a component stands in the world's order (persistent scene first, then scenes in load order,
// depth first in sibling order, then its place on its object), as a search of the world meets it;
// empty when a search would not meet it (another world, no scene, or being destroyed).
struct WorldPlace {
  std::vector<int> path;
  int component = 0;

  // Fills `place` (keeping its storage); false when a search would not meet the component.
  static bool Of(const Engine::World& world, const std::vector<Engine::Scene*>& scenes, Engine::Component& comp,
                 WorldPlace& place) {
    place.path.clear();
    Engine::GameObject* go = comp.gameObject();
    if (comp.IsDestroying() || !go || go->world() != &world || !go->scene()) return false;
    const auto at = std::find(scenes.begin(), scenes.end(), go->scene());
    if (at == scenes.end()) return false;
    const auto& owned = go->components();
    for (size_t i = 0; i < owned.size(); ++i) {
      if (owned[i].get() == &comp) place.component = static_cast<int>(i);
    }
    for (Engine::Transform* t = go->transform(); t; t = t->parent()) {
      if (t->gameObject()->IsDestroying()) return false;
      place.path.push_back(t->GetSiblingIndex());
    }
    place.path.push_back(static_cast<int>(at - scenes.begin()));
    std::reverse(place.path.begin(), place.path.end());
    return true;
  }
  // A parent comes before its children; an object's components in the order they were added.
  bool operator<(const WorldPlace& o) const {
    if (path != o.path) return path < o.path;
    return component < o.component;
  }
};

// The pauses, shops, screens and ad views of the world in world order, inactive ones too. Each
// lists itself as it is made, so only they are looked at; the order is read again when one came or
// went or the hierarchy changed. The lists keep their storage: the scope is looked for every frame.
struct Candidates {
  std::vector<App::Manager::AppPause*> pauses;
  std::vector<Scene::Shop*> shops;
  std::vector<Core::UI::UIBase*> screens;
  std::vector<Ad::HouseAdView*> ads;
  uint64_t version = 0, pauseVersion = 0, shopVersion = 0, screenVersion = 0, adVersion = 0;

  // Storage is kept from one read to the next, so a read in play allocates nothing once warm.
  template <class T>
  static void Collect(const Engine::World& world, const std::vector<Engine::Scene*>& scenes, std::vector<T*>& out) {
    static std::vector<std::pair<WorldPlace, T*>> placed;
    size_t n = 0;
    for (T* t : Roster<T>::All()) {
      if (n == placed.size()) placed.emplace_back();
      if (WorldPlace::Of(world, scenes, *t, placed[n].first)) placed[n++].second = t;
    }
    // Places are unique, so the order needs no tie-break.
    std::sort(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(n),
              [](const auto& l, const auto& r) { return l.first < r.first; });
    out.clear();
    for (size_t i = 0; i < n; ++i) out.push_back(placed[i].second);
  }

  static const Candidates& Read() {
    static Candidates c;
    Engine::World* world = Engine::World::Current();
    const uint64_t now = world ? world->hierarchyVersion() : 0;
    if (c.version == now && c.pauseVersion == Roster<App::Manager::AppPause>::version() &&
        c.shopVersion == Roster<Scene::Shop>::version() && c.screenVersion == Roster<Core::UI::UIBase>::version() &&
        c.adVersion == Roster<Ad::HouseAdView>::version()) {
      return c;
    }
    c.version = now;
    c.pauseVersion = Roster<App::Manager::AppPause>::version();
    c.shopVersion = Roster<Scene::Shop>::version();
    c.screenVersion = Roster<Core::UI::UIBase>::version();
    c.adVersion = Roster<Ad::HouseAdView>::version();
    c.pauses.clear();
    c.shops.clear();
    c.screens.clear();
    c.ads.clear();
    if (!world) return c;
    static std::vector<Engine::Scene*> scenes;
    scenes.clear();
    scenes.push_back(&world->persistentScene());
    for (int i = 0; i < world->sceneCount(); ++i) scenes.push_back(world->GetSceneAt(i));
    Collect(*world, scenes, c.pauses);
    Collect(*world, scenes, c.shops);
    Collect(*world, scenes, c.screens);
    Collect(*world, scenes, c.ads);
    return c;
  }
};

// The first one on an active object, as a search of the active objects finds it.
template <class T>
T* FirstActive(const std::vector<T*>& list) {
  for (T* t : list) {
    if (t->gameObject()->activeInHierarchy()) return t;
  }
  return nullptr;
}

App::Manager::AppPause* Pause() { return FirstActive(Candidates::Read().pauses); }
}  // namespace

KeyNavigator::Scope KeyNavigator::FindScope() {
  Scope scope;
  // The shop is a scene of its own over the stage; while it is up, it is what the player faces.
  const Candidates& found = Candidates::Read();
  // A house-ad card sits above every screen and the shop: its close button is all there is to press.
  if (Ad::HouseAdView* ads = FirstActive(found.ads)) {
    Engine::GameObject* card = ads->IsInterstitialOpen() ? ads->_Interstitial.Get()
                               : ads->IsVideoOpen()      ? ads->_Video.Get()
                                                         : nullptr;
    if (card && card->activeInHierarchy()) {
      scope.root = card;
      scope.adCard = true;
      return scope;
    }
  }
  Scene::Shop* shop = FirstActive(found.shops);
  if (shop && !shop->IsDestroyRequested()) {
    scope.root = shop->gameObject();
    return scope;
  }
  Core::UI::UIBase* front = nullptr;
  int frontOrder = 0;
  for (Core::UI::UIBase* s : found.screens) {
    if (!s->gameObject()->activeInHierarchy() || !s->IsShow() || s->IsDestroyRequested()) continue;
    // Later screens draw over earlier ones on the same canvas order.
    if (const int order = SortingOrder(*s); !front || order >= frontOrder) {
      front = s;
      frontOrder = order;
    }
  }
  if (!front) return scope;
  scope.root = front->gameObject();
  scope.screen = front;
  const std::string& name = front->ClassName();
  const auto* game = Instance::game();
  scope.tapAnywhere = name == "Top" || name == "Failed" ||
                      (name == "Bonus" && game && game->IsStatus(GameStatus::BonusWait));
  return scope;
}

Engine::Rect KeyNavigator::ScreenRect(const Button& button) {
  const auto* rect = dynamic_cast<const Engine::RectTransform*>(button.transform());
  const auto* canvas = button.GetComponentInParent<Engine::Canvas>();
  if (!rect || !canvas) return {};
  Engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const Engine::Vector2 a = canvas->WorldToScreen(corners[0]), b = canvas->WorldToScreen(corners[2]);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::vector<Button*> KeyNavigator::Buttons(const Scope& scope) {
  std::vector<Button*> out;
  if (!scope.root) return out;
  for (Button* b : scope.root->GetComponentsInChildren<Button>(false)) {
    if (b->IsInteractable() && b->isActiveAndEnabled()) out.push_back(b);
  }
  // Reading order: rows from the top of the screen down (a row is a quarter of a button tall), then
  // left to right.
  std::vector<std::pair<Engine::Rect, Button*>> placed;
  for (Button* b : out) placed.emplace_back(ScreenRect(*b), b);
  std::stable_sort(placed.begin(), placed.end(), [](const auto& l, const auto& r) {
    const float lt = l.first.y + l.first.height, rt = r.first.y + r.first.height;
    if (std::abs(lt - rt) > 0.25f * std::max(l.first.height, r.first.height)) return lt > rt;
    return l.first.x < r.first.x;
  });
  for (size_t i = 0; i < placed.size(); ++i) out[i] = placed[i].second;
  return out;
}

Button* KeyNavigator::BackButton(const Scope& scope, const std::vector<Button*>& buttons) {
  if (scope.screen) {
    if (Button* b = scope.screen->CloseButton(); b && b->IsInteractable() && b->isActiveAndEnabled()) return b;
    if (Button* b = scope.screen->CancelButton(); b && b->IsInteractable() && b->isActiveAndEnabled()) return b;
  }
  for (Button* b : buttons) {
    if (ButtonNamed(*b, {"Close", "Cancel", "Return", "Back", "Later"})) return b;
  }
  // A message popup's answer on the right (or its only one) is the one that lets things be.
  if (scope.screen && scope.screen->ClassName() == "MessagePopup" && !buttons.empty()) return buttons.back();
  return nullptr;
}

void KeyNavigator::Update() {
  if (Engine::Input::GetMouseButtonDown(0)) keyboard_ = false;
  // The developer menu, while open, takes the keys itself.
  if (Develop::DevelopSystem::IsInstance() && Develop::DevelopSystem::Instance()->IsOpen()) {
    buttonFocused_ = true;
    return;
  }
  auto* pause = Pause();
  const bool confirm = KeyBindings::Down(KeyAction::Confirm) && !KeyBindings::AltHeld();
  const bool back = KeyBindings::Down(KeyAction::Back);
  if (pause && pause->playerPaused()) {
    if (confirm || back) pause->SetPlayerPause(false);
    buttonFocused_ = false;
    return;
  }
  const Scope scope = FindScope();
  const std::vector<Button*> buttons = Buttons(scope);
  // A new screen in front starts with its default focus: nothing on a tap-anywhere screen (Confirm is
  // its tap), on a message popup the answer that lets things be (a stray Return must not quit), else
  // its decide / next button, else the first; a screen whose buttons wake later (a count-down, an
  // entry animation) gets it when they do.
  Button* focus = focus_.Get();
  if (scope.root != focusScope_ || (focus && std::find(buttons.begin(), buttons.end(), focus) == buttons.end()) ||
      (!focus && !scope.tapAnywhere)) {
    focusScope_ = scope.root;
    focus = nullptr;
    if (scope.screen && scope.screen->ClassName() == "MessagePopup") {
      focus = BackButton(scope, buttons);
    } else if (!scope.tapAnywhere) {
      for (Button* b : buttons) {
        if (ButtonNamed(*b, {"Decide", "Next", "Try", "Start", "Ok", "Yes"})) {
          focus = b;
          break;
        }
      }
      if (!focus && !buttons.empty()) focus = buttons.front();
    }
  }
  // Tab and Right go forward, Left back; a tap-anywhere screen has "no button" as one more stop.
  const int step = (Engine::Input::GetKeyDown(KeyCode::Tab) || Engine::Input::GetKeyDown(KeyCode::RightArrow) ||
                    Engine::Input::GetKeyDown(KeyCode::PadRight))
                       ? 1
                       : (Engine::Input::GetKeyDown(KeyCode::LeftArrow) || Engine::Input::GetKeyDown(KeyCode::PadLeft))
                             ? -1
                             : 0;
  if (step != 0 && !buttons.empty()) {
    keyboard_ = true;
    const int stops = static_cast<int>(buttons.size()) + (scope.tapAnywhere ? 1 : 0);
    int at = focus ? static_cast<int>(std::find(buttons.begin(), buttons.end(), focus) - buttons.begin())
                   : static_cast<int>(buttons.size());
    at = ((at + step) % stops + stops) % stops;
    focus = at < static_cast<int>(buttons.size()) ? buttons[at] : nullptr;
  }
  focus_ = focus ? Engine::Ref<Button>(*focus) : Engine::Ref<Button>();
  // Under a card, Confirm must not reach the screen behind as its tap, not even while the card's
  // close button still counts down.
  buttonFocused_ = focus != nullptr || scope.adCard;

  if (confirm && focus) {
    keyboard_ = true;
    focus->onClick.Invoke();
    return;
  }
  if (!back) return;
  keyboard_ = true;
  if (Button* b = BackButton(scope, buttons)) {
    b->onClick.Invoke();
    return;
  }
  const auto* game = Instance::game();
  if (scope.screen && scope.screen->ClassName() == "Top") {
    AskQuit();
  } else if (!scope.screen && pause && game && game->IsStatus(GameStatus::Play)) {
    pause->SetPlayerPause(true);
  }
}

void KeyNavigator::AskQuit() {
  auto* ui = Instance::ui();
  auto* game = Instance::game();
  if (!ui) return;
  auto message = MessagePopup::GetParamTwo(Utility::TextData::Get("Quit_Ask"), "Common_Yes", "Common_No");
  message->Callback0 = [] { Engine::Application::Quit(0); };
  auto param = std::make_shared<Core::UI::PopupParam>();
  param->SetParam(message);
  // The title must not take the answer's tap as its own start tap.
  const bool covered = game && game->IsOverrideScene;
  if (game) game->IsOverrideScene = true;
  param->SetClose([covered] {
    if (auto* g = Manager::GameController::IsInstance() ? Instance::game() : nullptr) g->IsOverrideScene = covered;
  });
  ui->Show("MessagePopup", param);
  if (!param->UIBase() && game) game->IsOverrideScene = covered;
}

void KeyNavigator::OnGUI() {
  const Button* focus = focus_.Get();
  if (!keyboard_ || !focus) return;
  const Engine::Rect r = ScreenRect(*focus);
  const float t = std::max(3.0f, static_cast<float>(Engine::Screen::height()) / 300.0f);
  const Engine::Color c(1.0f, 0.85f, 0.2f, 1.0f);
  Engine::Draw2D& d = Engine::Draw2D::Get();
  d.FillRect({r.x - t, r.y - t, r.width + 2 * t, t}, c);
  d.FillRect({r.x - t, r.y + r.height, r.width + 2 * t, t}, c);
  d.FillRect({r.x - t, r.y, t, r.height}, c);
  d.FillRect({r.x + r.width, r.y, t, r.height}, c);
}

void KeyNavigator::OnDestroy() { buttonFocused_ = false; }

}  // namespace Frostline::App::Presenter
