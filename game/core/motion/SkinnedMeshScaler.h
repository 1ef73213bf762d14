#pragma once
// Resizes a model part's mesh without scaling its bone: the part's mesh is replaced, when the
// object is created, by its own copy whose vertices are scaled by `_Scale`. The bone's children
// (and any clip that animates the bone) are left as they were.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace Frostline::Utility {

class SkinnedMeshScaler : public Engine::Behaviour {
 public:
  Engine::Vector3 _Scale{1.0f};
  FL_FIELDS(_Scale)

 protected:
  void Awake() override;
};

}  // namespace Frostline::Utility
