#pragma once
// Places the active child rects of its object in a row from the left: padding inside its rect,
// spacing between children, the row aligned by childAlignment. Children keep their own size unless
// the group controls it.

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphics.h"

namespace Engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;   // with childForceExpandWidth: children share the free width
  bool childControlHeight = false;  // children take the padded height
  bool childForceExpandWidth = false;

  // Sets the children's anchors, positions and (when controlled) sizes; the layout pass calls it.
  void SetLayoutHorizontal();
  // Width the row needs: padding, children and spacing.
  float preferredWidth() const;

 protected:
  // A group arriving or leaving moves its children.
  void OnEnable() override { RectTransform::MarkLayoutChanged(); }
  void OnDisable() override { RectTransform::MarkLayoutChanged(); }
};

}  // namespace Engine
