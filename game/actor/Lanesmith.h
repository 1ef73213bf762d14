#pragma once
// The course path of a level object: the main course and every side branch carry one. It answers
// a road cursor's distance with a position and direction, decides forks by the held pose and
// carries a cursor from a branch back onto the main path where the branch rejoins.
//
// Clients: create a RoadData, set its distance (and IsBranch when standing on a branch), set up
// the main path's branches (BranchData::Setup), call RoadData::Setup(main.Branches()), then
// main.GetPointDirection(road) and read Pos and Dir.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"
#include "game/foundation/Enums.h"

namespace Frostline::App::Game::Actor {

class Lanesmith : public Engine::Behaviour {
 public:
  // A set of poses: the game-wide pose p is the bit 1 << p.
  enum class Pose : int32_t { A = 1, B = 2, C = 4 };

  struct BranchData {
    FL_FIELDS(Creator, StartBranchIndex, EndBranchIndex, Pose, ArrowDistance, VertexIndex)
    Engine::Ref<Lanesmith> Creator;             // the branch's own path
    int StartBranchIndex = -1;                  // main-path anchor where the branch leaves
    int EndBranchIndex = -1;                    // main-path anchor where it rejoins; negative = none
    Lanesmith::Pose Pose = Lanesmith::Pose::A;  // poses that keep the skater on the main path
    float ArrowDistance = 4.0f;                 // where the fork's arrow stands after the start
    int VertexIndex = -1;                       // road-mesh vertex pair of the branch start
    // Computed by Setup.
    float DistStart = 0.0f;
    float DistEnd = 0.0f;  // stays 0 without a rejoin anchor
    bool IsTrueRoute = false;
    bool _IsSetup = false;

    // Computes the distances on `main` and creates the two markers; only the first call works.
    void Setup(Lanesmith& main);
  };

  // Added to each marker object so it can find its branch.
  class BranchHolder : public Engine::Behaviour {
   public:
    Engine::Ref<Lanesmith> Creator;
    // Points into the main course's list, which lives as long as the course.
    BranchData* Branch = nullptr;
  };

  // A place on the course, owned by whoever moves along or stands on it.
  class RoadData {
   public:
    float _DistPrev = 0.0f;
    float _Dist = 0.0f;
    Engine::Vector3 Pos{0.0f};
    Engine::Vector3 Dir{0.0f};
    bool IsBranch = false;    // will take (or stands on) the next branch
    bool IsOnBranch = false;  // currently on a branch path
    bool IsEndPoint = false;  // reached the end of the path in use; never cleared
    std::vector<const BranchData*> _Branches;
    int _BranchIndex = 0;
    const BranchData* _NextBranch = nullptr;

    float Dist() const { return _Dist; }
    // Remembers the old distance, so a fork is decided only in the frame its start comes near.
    void SetDist(float value) {
      _DistPrev = _Dist;
      _Dist = value;
    }
    const BranchData* NextBranch() const { return _NextBranch; }

    // Takes the branches that have a path, sorted by DistStart (ties keep authored order), and
    // picks the next fork. Allocates; everything else here does not.
    void Setup(const std::vector<BranchData>& branches);
    // Decides IsBranch once, in the frame the next fork's start comes within `offset` ahead.
    void CheckBranch(int pose, float offset);
    void CheckBranch(App::Pose pose, float offset) { CheckBranch(static_cast<int>(pose), offset); }
    // Moves on to the following fork.
    void EndBranch();
  };

  using TemplateLoader =
      std::function<std::shared_ptr<Engine::Prefab>(const std::string&, Engine::GameObject&)>;

  // Keys of the marker templates.
  static const std::string BranchArrowKey;
  static const std::string BranchStartKey;

  FL_FIELDS(_Branches, _BranchArrow, _BranchStart, IsBranch)
  Lanesmith();
  ~Lanesmith() override;

  // --- Authored ----------------------------------------------------------------------------------
  std::vector<BranchData> _Branches;
  std::shared_ptr<Engine::Prefab> _BranchArrow;
  std::shared_ptr<Engine::Prefab> _BranchStart;
  bool IsBranch = false;  // this path is itself a branch
  // Turns a template key into a template; the road component supplies it.
  static TemplateLoader Loader;

  // --- Queries -----------------------------------------------------------------------------------
  std::vector<BranchData>& Branches() { return _Branches; }
  const std::vector<BranchData>& Branches() const { return _Branches; }
  // The sampled curve of this object in world space.
  const Engine::VertexPath& path() const;
  const Engine::BezierPath& bezierPath() const;
  Engine::PathCreator* creator() const;

  // Advances the cursor's branch state for its distance and fills Pos, Dir and IsEndPoint.
  void GetPointDirection(RoadData& road) const;

  // --- Course changes ----------------------------------------------------------------------------
  // Runs this object's path-updated callback, or the nearest parent course's that has one.
  void TriggerPathUpdate() const;
  // Re-places every course-placed object under this object's parent, in discovery order.
  void NotifyPathUpdater() const;

 protected:
  void Start() override;

 private:
  mutable Engine::Ref<Engine::PathCreator> creator_;
};

}  // namespace Frostline::App::Game::Actor
