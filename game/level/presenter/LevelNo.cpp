/*
 * Fills the Text on its own object once, at Start, so a later change of the displayed level number
 * does not reach the label.
 */
#include "game/level/presenter/LevelNo.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/TextData.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Presenter::LevelNo)

namespace Frostline::App::Presenter {

void LevelNo::Start() {
  auto* text = GetComponent<Engine::Text>();
  const Manager::GameController* game = Instance::game();
  // Without a text component or a game controller the label keeps whatever it already shows.
  if (!text || !game) return;
  text->text = Utility::TextData::Get("Level", game->StageDisplayNo);
}

}  // namespace Frostline::App::Presenter
