#pragma once
// The title overlay before a normal stage: the first tap anywhere starts play (not one on a UI
// control, not while a layered scene such as the shop covers the stage); the shop button opens the
// shop screen, and while it is open (the lock) taps do not start the game.
#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subscription.h"
#include "game/shell/UIBase.h"

namespace Engine {
class Button;
}

namespace Frostline::App::Presenter {

class Top : public Core::UI::UIBase {
 public:
  FL_FIELDS(_BtnShop)
  Engine::Ref<Engine::Button> _BtnShop;

  // Set from a shop click until the shop screen has closed (or failed to open).
  bool IsLock() const { return lock_; }

  // The popup name of the shop screen.
  static constexpr const char* ShopScreenName = "ShopScreen";

 protected:
  void Start() override;

 private:
  void WatchFirstTap();
  void OpenShop();

  bool lock_ = false;
  Engine::Subscription tap_;
};

}  // namespace Frostline::App::Presenter
