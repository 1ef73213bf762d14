#pragma once
// Keeps a styled label's box as wide as its text (the height stays).
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class LabelWidthAdjuster : public Engine::Behaviour {
 protected:
  void LateUpdate() override;

 private:
  std::optional<std::string> seenText_;
};

}  // namespace Frostline::Utility
