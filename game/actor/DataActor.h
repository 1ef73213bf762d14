#pragma once
// The skater's record: pose, spin (fever) state, speed and the data of the jump under way.
// Gates and hearts compare their pose with Pose.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/actor/DataBase.h"
#include "game/foundation/Enums.h"

namespace Frostline::App::Game::Actor {

class DataActor : public DataBase {
 public:
  float PoseRate = 0.5f;                      // last slider value applied, 0..1
  int Pose = static_cast<int>(App::Pose::B);  // the pose held now
  Engine::Color PoseColor{0.0f, 0.0f, 0.0f, 0.0f};
  bool IsSpin = false;
  int PoseSuccessCount = 0;                            // rewarded successes since the last spin ended
  float Speed = 0.0f;                                  // along the course, units per second
  float SpinTimer = 0.0f;                              // spin left as the main fever bar shows it
  float SpinTotalTimer = 0.0f;                         // spin left including time added by hearts
  int SpinAddNum = 0;                                  // hearts during the spin since the last extension
  Engine::ReactiveProperty<float> RoadDistance{0.0f};  // published each moving frame
  float JumpComboDistA = 0.0f;
  float JumpComboDistB = 0.0f;
  Engine::Ref<Engine::Transform> JointCoG;  // the model's centre-of-gravity joint
  std::vector<Engine::Vector3> GoalPosList;
  float SlopePos = 0.0f;
  Engine::AnimationCurve JumpCurve;
};

}  // namespace Frostline::App::Game::Actor
