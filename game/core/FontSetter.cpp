/*
 * Changes the font of the text on its own object once, at start, to what TextData reports. Start
 * picks the overload by the kind of text found, and an empty font name leaves that text as it is.
 */
#include "game/core/FontSetter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/TextData.h"

namespace Frostline::Utility {

void FontSetter::ChangeFont(Engine::Text& label) {
  if (!TextData::PlainFont().empty()) label.font = TextData::PlainFont();
}

void FontSetter::ChangeFont(Engine::Label& label) {
  const std::string& cn = TextData::ChineseFont();
  if (cn.empty()) return;
  // Copied before anything is assigned, since the style is cut from it: "Latin Bold" with the font
  // "Han" gives the material "Han Bold".
  const std::string old = label.material;
  label.font = cn;
  const size_t space = old.rfind(' ');
  const std::string style = space == std::string::npos ? old : old.substr(space + 1);
  label.material = cn + " " + style;
}

void FontSetter::Start() {
  for (Engine::Text* text : GetComponents<Engine::Text>()) {
    // A Label is found as a Text too, so it is passed over here and handled by its own overload
    // below.
    if (!dynamic_cast<Engine::Label*>(text)) {
      ChangeFont(*text);
      return;
    }
  }
  if (auto* label = GetComponent<Engine::Label>()) ChangeFont(*label);
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::FontSetter)
