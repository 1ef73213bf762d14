#include "game/level/presenter/TextSetter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "game/core/FontSetter.h"
#include "game/core/TextData.h"

FL_TYPE(Frostline::App::Presenter::TextSetter)

namespace Frostline::App::Presenter {

void TextSetter::Start() {
  // A styled label is a text too; each kind takes its own font switch.
  auto* text = GetComponent<Engine::Text>();
  if (!text) return;
  text->text = Utility::TextData::Get(_VariableName);
  if (auto* label = dynamic_cast<Engine::Label*>(text)) {
    Utility::FontSetter::ChangeFont(*label);
  } else {
    Utility::FontSetter::ChangeFont(*text);
  }
}

}  // namespace Frostline::App::Presenter
