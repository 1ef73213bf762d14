/*
 * Copies the sorting layer and order to the object's Renderer once, in Start; later changes to the
 * fields are not carried over.
 */
#include "game/core/TextMeshSort.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Frostline::Utility {

void TextMeshSort::Start() {
  if (auto* r = GetComponent<Engine::Renderer>()) {
    r->sortingLayerName = _SortingLayer;
    r->sortingOrder = _OrderInLayer;
  }
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::TextMeshSort)
