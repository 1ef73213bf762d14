#pragma once
// An item's collection effect (fly to the display and count).

namespace Frostline::App::Game::Gimmick {

class IAction {
 public:
  virtual ~IAction() = default;
  virtual void Action() = 0;
};

}  // namespace Frostline::App::Game::Gimmick
