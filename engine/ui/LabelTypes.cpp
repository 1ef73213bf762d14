// The styled label in content: a Text's fields plus its style material and outline.
#include "engine/assets/Registration.h"
#include "engine/ui/Label.h"

namespace Engine {
namespace {

[[maybe_unused]] const bool registered = RegisterComponent<Label>("Label", [](auto& b, TypeInfo&) {
  b.Field("color", &Graphic::color);
  b.Field("raycastTarget", &Graphic::raycastTarget);
  b.Field("text", &Text::text);
  b.Field("font", &Text::font);
  b.Field("fontSize", &Text::fontSize);
  b.Field("lineSpacing", &Text::lineSpacing);
  b.Field("alignment", &Text::alignment);
  b.Field("material", &Label::material);
  b.Field("outlineColor", &Label::outlineColor);
  b.Field("outlineDistance", &Label::outlineDistance);
});

}  // namespace
}  // namespace Engine
