#pragma once
// Shared life of the components that adapt a camera, canvas or rectangle to the screen. Each
// adapts once when it is created (or first runs) and, since a desktop window can be resized,
// again whenever the screen's size changes: an adapter undoes what it added for the old size
// and applies the new one, so changes others made meanwhile (tweens, presenters) are kept.
// That is why the adapters that a phone would remove after their one run stay on their object.

#include "engine/core/Behaviour.h"

namespace Frostline::Utility::Adjuster {

class ScreenAdjuster : public Engine::Behaviour {
 public:
  // Adapts to the current screen now (and remembers its size).
  void Adapt();
  // Whether the screen's size has changed since the last adaptation.
  bool ScreenChanged() const;

 protected:
  // Applies the adaptation for the current screen, undoing the one for the previous size.
  virtual void Apply() = 0;
  void Update() override;

 private:
  int width_ = 0, height_ = 0;
  bool adapted_ = false;
};

}  // namespace Frostline::Utility::Adjuster
