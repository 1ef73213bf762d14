#pragma once
// The failure screen: opens 1.2 s after a game over; the next full tap anywhere replays the stage.
// A finger already down when it opens does not count with its release.
#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subscription.h"
#include "game/shell/UIBase.h"

namespace Frostline::App::Scene {
class Stage;
}

namespace Frostline::App::Presenter {

class Failed : public Core::UI::UIBase {
 public:
  static constexpr double OpenDelaySec = 1.2;

  // True while the finger that was down at the opening has not been released.
  bool IsTouching() const { return touching_; }

 protected:
  void Start() override;

 private:
  void WatchRelease();

  Engine::Ref<Scene::Stage> stage_;
  bool touching_ = false;
  Engine::Subscription release_;
};

}  // namespace Frostline::App::Presenter
