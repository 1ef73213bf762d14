#pragma once
// The game's popup system, reached as Instance::ui() (template "Manager/PopupSystem"). It also knows whether
// a finger is down on a UIOperator area, which gameplay input reads to ignore touches meant for the UI.
#include <string>

#include "game/shell/PopupSystem.h"

namespace Frostline::App::Manager {

class UIManager : public Core::UI::PopupSystem {
 public:
  UIManager() = default;

  bool IsOperation() const { return isOperation_; }
  void SetIsOperation(bool value) { isOperation_ = value; }

  // For buttons set up in content: Show(nameUI) with a new parameter.
  void ShowFromInspector(const std::string& nameUI) { Show(nameUI, nullptr); }

 private:
  bool isOperation_ = false;
};

}  // namespace Frostline::App::Manager

namespace Frostline::Instance {
// The popup system, found or created from its template; nullptr when neither is possible.
App::Manager::UIManager* ui();
}  // namespace Frostline::Instance
