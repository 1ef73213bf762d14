#pragma once
// Sizes a plain UI label's box to its text, and optionally shrinks the font (one point at a time)
// until the text is narrower than a limit.
#include <optional>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class TextAdjuster : public Engine::Behaviour {
 public:
  FL_FIELDS(_IsLimitWidth, _LimitWidth)
  bool _IsLimitWidth = false;
  float _LimitWidth = 0.0f;

  float baseFontSize() const { return baseSize_; }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  float baseSize_ = 0.0f;
  std::string sizedText_;
  std::optional<std::string> fittedText_;  // unset: the first text is fitted too
  bool resizePending_ = false;
};

}  // namespace Frostline::Utility
