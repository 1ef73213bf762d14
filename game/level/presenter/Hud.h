#pragma once
// The in-level display's root: shown only while the level is played (never in a bonus stage), with a
// retry button that reloads the stage.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/Enums.h"

namespace Frostline::App::Scene {
class Stage;
}

namespace Frostline::App::Presenter {

class Hud : public Engine::Behaviour {
 public:
  FL_FIELDS(_BtnRetry)

  Engine::Ref<Engine::Button> _BtnRetry;  // hidden at start

  float alpha() const;

 protected:
  void Start() override;

 private:
  void OnStatus(GameStatus status);
  void SetAlpha(float alpha);
  // The stage presenter above the display, or the scene's one when the display is a root of its own.
  Scene::Stage* FindStage() const;

  Engine::Ref<Engine::CanvasGroup> group_;
};

}  // namespace Frostline::App::Presenter
