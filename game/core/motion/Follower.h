#pragma once
// Follows a target point axis by axis (freely, only forwards or backwards of where it started, or
// at its starting offset), with a cap per axis. Moves only while a stage is in play.

#include <array>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Engine {
class Rigidbody;
}

namespace Frostline::Utility {

class Follower : public Engine::Behaviour {
 public:
  enum class Mode : int32_t { Player = 0, Custom = 1, Tag = 2, PlayerCenterOfMass = 3, Max };
  enum class Follow : int32_t { None = 0, Free = 1, Plus = 2, Minus = 3, Offset = 4, Max };
  enum class Limit : int32_t { None = 0, Value = 1, Target = 2, Over = 3, Max };
  struct AxisData {
    Follower::Follow Follow = Follower::Follow::None;
    Follower::Limit Limit = Follower::Limit::None;
    float LimitAmount = 0.0f;
    Engine::Ref<Engine::Transform> LimitTarget;
    FL_FIELDS(Follow, Limit, LimitAmount, LimitTarget)
  };

  Mode _Mode = Mode::Player;
  Engine::Ref<Engine::GameObject> _Target;
  std::string _Tag;
  std::array<AxisData, 3> _Axis{};
  FL_FIELDS(_Mode, _Target, _Tag, _Axis)

  // Where an object at `current` goes for target point `target` (default and offset as recorded).
  Engine::Vector3 Place(Engine::Vector3 current, const Engine::Vector3& target) const;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool TargetPoint(Engine::Vector3& out) const;
  void Track();

  Engine::Vector3 default_{0.0f};
  Engine::Vector3 offset_{0.0f};
  Engine::Vector3 last_{0.0f};
  Engine::Ref<Engine::Transform> target_;
  Engine::Ref<Engine::Rigidbody> body_;
  bool ready_ = false;
};

}  // namespace Frostline::Utility
