/*
 * Reads the rectangle's fields but writes through its setters, so each change, even to one axis,
 * reaches the rectangle as a full vector. The Add forms build on the current position, the Set
 * forms replace it.
 */
#pragma once
// One-line edits of a UI rectangle's anchored position and size (its size delta).

#include "engine/ui/RectTransform.h"

namespace Frostline::Ext {

struct RectTransformExtension {
  static void SetAnchoredPosition(Engine::RectTransform& r, float x, float y) { r.SetAnchoredPosition({x, y}); }
  static void SetAnchoredPositionX(Engine::RectTransform& r, float v) { r.SetAnchoredPosition({v, r.anchoredPosition.y}); }
  static void SetAnchoredPositionY(Engine::RectTransform& r, float v) { r.SetAnchoredPosition({r.anchoredPosition.x, v}); }
  static void AddAnchoredPosition(Engine::RectTransform& r, float x, float y) {
    r.SetAnchoredPosition(r.anchoredPosition + Engine::Vector2(x, y));
  }
  // Moves along x only by adding a zero y: from (10, 20), a v of 5 gives (15, 20).
  static void AddAnchoredPositionX(Engine::RectTransform& r, float v) { AddAnchoredPosition(r, v, 0.0f); }
  static void AddAnchoredPositionY(Engine::RectTransform& r, float v) { AddAnchoredPosition(r, 0.0f, v); }
  static void SetSize(Engine::RectTransform& r, float x, float y) { r.SetSizeDelta({x, y}); }
  static void SetSizeX(Engine::RectTransform& r, float v) { r.SetSizeDelta({v, r.sizeDelta.y}); }
  static void SetSizeY(Engine::RectTransform& r, float v) { r.SetSizeDelta({r.sizeDelta.x, v}); }
};

}  // namespace Frostline::Ext
