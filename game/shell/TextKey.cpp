/*
 * Looks _Key up in the text table and writes the result to the Text component on the same object,
 * if there is one.
 */
#include "game/shell/TextKey.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/TextData.h"

namespace Frostline::Core::UI {

void TextKey::Apply() {
  auto* label = GetComponent<Engine::Text>();
  if (!label || _Key.empty()) return;
  std::string text = Utility::TextData::Get(_Key);
  if (!text.empty()) label->text = std::move(text);
}

}  // namespace Frostline::Core::UI

FL_TYPE(Frostline::Core::UI::TextKey)
