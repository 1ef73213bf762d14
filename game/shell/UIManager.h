#pragma once
// The game's popup system, reached as Instance::ui() (template "Manager/PopupSystem"). It also knows whether
// a finger is down on a UIOperator area, which gameplay input reads to ignore touches meant for the UI.
#include <cstdint>
#include <string>

#include "engine/core/Time.h"

#include "game/shell/PopupSystem.h"

namespace Frostline::App::Manager {

class UIManager : public Core::UI::PopupSystem {
 public:
  UIManager() = default;

  // True while a finger is down on a UIOperator area, and for the rest of the frame it went down in:
  // a quick click's press and release can arrive in one frame, and that click still belongs to the UI.
  bool IsOperation() const { return isOperation_ || pressFrame_ == Engine::Time::frameCount(); }
  void SetIsOperation(bool value) {
    isOperation_ = value;
    if (value) pressFrame_ = Engine::Time::frameCount();
  }

  // For buttons set up in content: Show(nameUI) with a new parameter.
  void ShowFromInspector(const std::string& nameUI) { Show(nameUI, nullptr); }

 private:
  bool isOperation_ = false;
  int64_t pressFrame_ = -1;
};

}  // namespace Frostline::App::Manager

namespace Frostline::Instance {
// The popup system, found or created from its template; nullptr when neither is possible.
App::Manager::UIManager* ui();
}  // namespace Frostline::Instance
