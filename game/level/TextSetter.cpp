#include "game/level/TextSetter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "game/core/FontSetter.h"
#include "game/core/TextData.h"

FL_TYPE(Frostline::App::Presenter::TextSetter)

namespace Frostline::App::Presenter {

void TextSetter::Start() {
  // A styled label is a text too; it takes the styled font switch.
  if (auto* label = GetComponent<Engine::Label>()) {
    label->text = Utility::TextData::Get(_VariableName);
    Utility::FontSetter::ChangeFont(*label);
  } else if (auto* text = GetComponent<Engine::Text>()) {
    text->text = Utility::TextData::Get(_VariableName);
    Utility::FontSetter::ChangeFont(*text);
  }
}

}  // namespace Frostline::App::Presenter
