/*
 * Sets a text's local scale from its font size whenever _FontScale changes. A change of the font
 * size alone does not trigger it.
 */
#include "game/core/TextMeshScalable.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace Frostline::Utility {

void TextMeshScalable::Update() {
  // applied_ starts as NaN, which equals nothing, so the first Update gets past this check.
  if (_FontScale == applied_) return;
  applied_ = _FontScale;
  auto* mesh = GetComponent<Engine::TextMesh>();
  if (!mesh) return;
  if (Engine::Transform* parent = transform()->parent();
      parent && parent->gameObject()->GetComponent<TextMeshScalable>()) {
    return;
  }
  const int size = mesh->fontSize == 0 ? ZeroFontSize : mesh->fontSize;
  // Font size 64 at _FontScale 1 gives 12.8 / 64 = 0.2.
  const float s = _FontScale * ReferenceSize / static_cast<float>(size);
  transform()->SetLocalScale(Engine::Vector3(s));
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::TextMeshScalable)
