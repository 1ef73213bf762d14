#pragma once
// Scales a 3D text so that any font size looks like size 12.8 at FontScale 1. A text under a parent
// that scales itself keeps its own scale (the parent's applies).
#include <limits>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class TextMeshScalable : public Engine::Behaviour {
 public:
  FL_FIELDS(_FontScale)
  float _FontScale = 1.0f;

  float FontScale() const { return _FontScale; }
  void SetFontScale(float scale) { _FontScale = scale; }

  static constexpr float ReferenceSize = 12.8f;
  static constexpr int ZeroFontSize = 12;  // a font size of 0 counts as this

 protected:
  void Update() override;

 private:
  float applied_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace Frostline::Utility
