/*
 * Switches a CanvasScaler between width matching and its own settings, depending on the screen's
 * shape.
 */
#include "game/core/adjuster/CanvasAspectSetter.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ScreenUtility.h"

namespace Frostline::Utility::Adjuster {

void CanvasAspectSetter::Awake() { Adapt(); }

void CanvasAspectSetter::Apply() {
  auto* scaler = GetComponent<Engine::CanvasScaler>();
  if (!scaler) return;
  // Taken once, before the first overwrite; a later capture could record the tall-screen values as
  // the canvas's own.
  if (!captured_) {
    placedMode_ = scaler->screenMatchMode;
    placedMatch_ = scaler->matchWidthOrHeight;
    captured_ = true;
  }
  if (ScreenUtility::IsVerticallyLong()) {
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler->matchWidthOrHeight = 0.0f;
  } else {
    // Undoes the tall-screen setting after a resize to another shape.
    scaler->screenMatchMode = placedMode_;
    scaler->matchWidthOrHeight = placedMatch_;
  }
}

}  // namespace Frostline::Utility::Adjuster

FL_TYPE(Frostline::Utility::Adjuster::CanvasAspectSetter)
