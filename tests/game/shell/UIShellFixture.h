#pragma once
// A UI world with the game's popup system and helpers to build screens the way the content does:
// an object named after the screen's class, its "Root" child (optionally with a canvas group) and
// named buttons under Root.
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"
#include "game/shell/UIBase.h"
#include "game/shell/UIManager.h"
#include "support/TempDirectory.h"

namespace FrostlineTest {

// A screen that records its close sounds.
class TestScreen : public Frostline::Core::UI::UIBase {
 public:
  int closeSe = 0;
  bool bgMask = true;
  bool IsBgMask() const override { return bgMask; }

 protected:
  void PlaySeClose() override { ++closeSe; }
};

class OtherScreen : public TestScreen {};

class UIShellFixture : public UIFixture {
 protected:
  // Managers made on demand (the sound manager, and the save manager it reads) keep their files in
  // a throw-away directory.
  UIShellFixture() {
    previousDataDir_ = Engine::Application::persistentDataPath();
    Engine::Application::SetDataDir(dataDir_.str());
    Frostline::Core::UI::UIBase::ClearTransition();
    canvas = MakeCanvas();
    ui = Engine::GameObject::Create("UIManager")->AddComponent<Frostline::App::Manager::UIManager>();
  }
  ~UIShellFixture() override {
    Frostline::Core::UI::UIBase::ClearTransition();
    Engine::Application::SetDataDir(previousDataDir_);
  }

  // The screen object (named `name`) with Root and the named buttons, each a 100 x 60 image at
  // its own height. Root starts hidden, as in content.
  template <class T>
  T* MakeScreen(const std::string& name, bool withGroup, const std::vector<std::string>& buttons = {},
                Engine::GameObject* parent = nullptr) {
    auto* go = MakeRect(name.c_str(), parent ? parent : canvas, {0, 0}, {640, 1136});
    go->SetActive(false);
    auto* root = MakeRect("Root", go, {0, 0}, {640, 1136});
    if (withGroup) root->AddComponent<Engine::CanvasGroup>();
    float y = -300;
    for (const auto& b : buttons) {
      auto* btn = MakeImage(b.c_str(), root, {0, y}, {100, 60})->gameObject();
      btn->AddComponent<Engine::Button>();
      y += 100;
    }
    root->SetActive(false);
    auto* screen = go->AddComponent<T>();
    go->SetActive(true);
    return screen;
  }
  // Screen position of a screen's button (the canvas is 640 x 1136 at scale 1).
  static Engine::Vector2 ButtonPoint(Engine::Button* b) {
    const auto p = Rt(b->gameObject())->anchoredPosition;
    return {320 + p.x, 568 + p.y};
  }
  void Click(Engine::Button* b) { b->onClick.Invoke(); }

  TempDirectory dataDir_;
  std::string previousDataDir_;
  Engine::GameObject* canvas = nullptr;
  Frostline::App::Manager::UIManager* ui = nullptr;
};

}  // namespace FrostlineTest
