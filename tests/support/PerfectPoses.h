#pragma once
// What a perfect player holds on a built stage: the pose of the next heart, gate, pose jump or fork
// ahead.
// Hearts and gates lie only on the route that pays, and a fork's paying route is the one its pose
// keeps (a fork of one pose) or the branch its third pose takes (a fork of two poses).

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "game/actor/Lanesmith.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Enums.h"
#include "game/level/gimmick/Banana.h"
#include "game/level/gimmick/ItemGenerator.h"
#include "game/level/gimmick/Silhouette.h"
#include "game/level/gimmick/SilhouetteContinuous.h"
#include "game/level/gimmick/SnowMan.h"

namespace FrostlineTest {

class PerfectPoses {
 public:
  using Pose = Frostline::App::Pose;
  using Lanesmith = Frostline::App::Game::Actor::Lanesmith;

  // Reads the stage in the world (after its objects first ran).
  void Read(const Lanesmith& course, const Frostline::Data::DataGame& data) {
    namespace G = Frostline::App::Game::Gimmick;
    marks_.clear();
    for (G::ItemGenerator* g : Engine::FindObjectsOfType<G::ItemGenerator>()) {
      if (g->_Type != G::ItemGenerator::Type::Good && g->_Type != G::ItemGenerator::Type::Fever) continue;
      for (const auto& h : g->_Hearts) marks_.push_back({h.Dist, g->_Pose});
    }
    for (G::Silhouette* s : Engine::FindObjectsOfType<G::Silhouette>(true)) {
      marks_.push_back({s->_Pos, s->_Pose});
      if (s->_Pose2 != Pose::None) marks_.push_back({s->_Pos + data.Player.JumpComboDistance, s->_Pose2});
    }
    for (G::SilhouetteContinuous* s : Engine::FindObjectsOfType<G::SilhouetteContinuous>(true)) {
      for (int i = 0; i < s->_Num; ++i)
        marks_.push_back({s->_Pos + s->_Interval * static_cast<float>(i), s->_Pose});
    }
    // A pose jump asks for its pose at the ramp (placed once the obstacle first ran).
    for (G::Banana* b : Engine::FindObjectsOfType<G::Banana>(true))
      marks_.push_back({b->_Jumper.Dist(), b->_Pose});
    for (G::SnowMan* m : Engine::FindObjectsOfType<G::SnowMan>(true))
      marks_.push_back({m->_Jumper.Dist(), m->_Pose});
    for (const auto& b : course.Branches()) marks_.push_back({b.DistStart, PayingPose(b.Pose)});
    std::stable_sort(marks_.begin(), marks_.end(),
                     [](const Mark& a, const Mark& b) { return a.dist < b.dist; });
  }

  static Pose PayingPose(Lanesmith::Pose set) {
    const int bits = static_cast<int>(set);
    const int count = (bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1);
    for (int p = 0; p < 3; ++p) {
      const bool in = (bits & (1 << p)) != 0;
      if (count == 1 ? in : !in) return static_cast<Pose>(p);
    }
    return Pose::A;
  }

  // The pose for a skater at course distance d: that of the first mark not yet behind her.
  Pose At(float d) const {
    for (const Mark& m : marks_) {
      if (m.dist >= d - 0.6f) return m.pose;
    }
    return marks_.empty() ? Pose::A : marks_.back().pose;
  }
  // The slider value that holds pose p (three poses: A at 0, B at 0.5, C at 1).
  static float SliderOf(Pose p) { return 0.5f * static_cast<float>(static_cast<int>(p)); }
  float SliderAt(float d) const { return SliderOf(At(d)); }

 private:
  struct Mark {
    float dist;
    Pose pose;
  };
  std::vector<Mark> marks_;
};

}  // namespace FrostlineTest
