#pragma once
// Keeps its object turned towards the main camera, the skater or a chosen target, with a fixed turn
// on top; it turns again only when the target or the object has moved.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Frostline::Utility {

class LookAt : public Engine::Behaviour {
 public:
  enum class Mode : int32_t { Camera = 0, Player = 1, Custom = 2, Max };

  Mode _Mode = Mode::Camera;
  Engine::Ref<Engine::Transform> _Target;
  Engine::Vector3 _RotOffset{0.0f};  // Euler degrees, turned in local space after looking
  FL_FIELDS(_Mode, _Target, _RotOffset)

 protected:
  void Start() override;
  void Update() override;

 private:
  void Look();

  Engine::Ref<Engine::Transform> target_;
  Engine::Vector3 lastTarget_{0.0f};
  Engine::Vector3 lastSelf_{0.0f};
};

}  // namespace Frostline::Utility
