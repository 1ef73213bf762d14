/*
 * Fits a label in two steps per frame: Update picks the font size, then LateUpdate sizes the box
 * from the result. Both compare the text with the one they last handled, so an unchanged label is
 * not measured again.
 */
#include "game/core/TextAdjuster.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Frostline::Utility {

void TextAdjuster::Start() {
  if (auto* text = GetComponent<Engine::Text>()) {
    baseSize_ = text->fontSize;
    sizedText_ = text->text;
  }
}

void TextAdjuster::Update() {
  auto* text = GetComponent<Engine::Text>();
  if (!text || !_IsLimitWidth) return;
  if (fittedText_ && *fittedText_ == text->text) return;
  fittedText_ = text->text;
  resizePending_ = true;
  // Starts again from the original size, so a shorter text can grow back.
  text->fontSize = baseSize_;
  // A width equal to the limit still shrinks. With limit 100 and widths 112, 106 and 99 at sizes
  // 20, 19 and 18, the font ends at 18.
  for (float size = baseSize_ - 1.0f; size >= 0.0f && text->preferredWidth() >= _LimitWidth; size -= 1.0f) {
    text->fontSize = size;
  }
}

void TextAdjuster::LateUpdate() {
  auto* text = GetComponent<Engine::Text>();
  auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
  if (!text || !rt) return;
  // The pending flag covers the first fit, where the text still equals the one recorded in Start.
  if (!resizePending_ && text->text == sizedText_) return;
  resizePending_ = false;
  const Engine::Vector2 size = text->preferredSize();
  rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
  sizedText_ = text->text;
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::TextAdjuster)
