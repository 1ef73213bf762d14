#pragma once
// Tiles a raw image's texture at its natural size over the image's box and scrolls it (moving
// backdrops of screens).

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace Frostline::Utility {

class ScrollUVCanvas : public Engine::Behaviour {
 public:
  Engine::Vector2 _Speed{0.0f};
  FL_FIELDS(_Speed)

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Frostline::Utility
