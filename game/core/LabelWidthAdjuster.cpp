/*
 * Resizes the box only when the label's text differs from the one last measured, which spares the
 * measuring on other frames.
 */
#include "game/core/LabelWidthAdjuster.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Frostline::Utility {

void LabelWidthAdjuster::LateUpdate() {
  auto* label = GetComponent<Engine::Label>();
  auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
  if (!label || !rt) return;
  // The optional starts empty, so the first pass sizes the box even for an empty text.
  if (seenText_ && *seenText_ == label->text) return;
  rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, label->preferredWidth());
  seenText_ = label->text;
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::LabelWidthAdjuster)
