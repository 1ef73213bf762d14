#pragma once
// What the perfect bot knows about the stage ahead: every place on the course where the held pose
// counts (gates, hearts, diamonds, forks, pose jumps) as a window of course distance, and which way to go at
// each fork (the way that pays more). Built once the stage has started, by reading the placed
// level objects the way a player reads the course: their poses and where they stand.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class World;
class Component;
}  // namespace Engine

namespace Frostline::App::Game::Actor {
class Mover;
}
namespace Frostline::App::Game::Gimmick {
class Banana;
class DamageSetter;
class HeartBase;
class Silhouette;
class SilhouetteContinuous;
class SnowMan;
}  // namespace Frostline::App::Game::Gimmick

namespace Frostline {

class CoursePlan {
 public:
  // Bit set of poses: pose p is 1 << p (A 1, B 2, C 4).
  using PoseSet = uint32_t;
  static constexpr PoseSet AnyPose = 7;

  // The pose must be kept until this far past an object's course distance.
  static constexpr float Behind = 0.6f;
  // The skater decides a fork in every frame from 1 m before its start until the frame that
  // passes the start, so the pose is held until this far past it.
  static constexpr float ForkPast = 0.3f;

  struct Window {
    float until = 0.0f;     // course distance after which the window no longer counts
    PoseSet poses = 0;      // poses that pass
    int route = -1;         // -1: the main course; else the index of the fork whose branch it is on
    bool spinOnly = false;  // counts only while the skater spins (fever hearts)
    bool spinFree = false;  // a spinning skater passes it in any pose (gates pay her at once)
  };

  // Reads the skater's course and everything placed along it. `comboDistance` is the distance
  // from a combo pair's first gate to its second.
  void Build(Engine::World& world, const App::Game::Actor::Mover& skater, float comboDistance);
  bool built() const { return built_; }

  // Poses wanted at course distance `dist` on `route`: the first window still ahead and the one
  // after it (0 when there is none).
  struct Want {
    PoseSet now = 0;
    PoseSet next = 0;
  };
  Want WantAt(float dist, int route, bool spinning) const;

  const std::vector<Window>& windows() const { return windows_; }
  // Per fork of the skater's course, in the course's branch order: whether to take the branch.
  const std::vector<bool>& takeBranch() const { return takeBranch_; }

 private:
  struct Fork {
    float start = 0.0f, end = 0.0f;  // end 0: the branch never rejoins
    PoseSet stay = 0;                // poses that keep her on the main course
    bool hasPath = false;
    bool trueRoute = false;
  };
  // What an object pays: hearts (or diamonds; negative for a bad heart) and coins.
  struct Pay {
    float at = 0.0f;
    int route = -1;
    int hearts = 0;
    int coins = 0;
  };

  // Finds the placed items, gates and obstacles of this world (in the order they were made).
  void Scan(Engine::World& world);
  void ReadItems();
  void ReadGates(float comboDistance);
  void ReadObstacles();
  // Hearts a hazard on a way counts as costing: any fall or knock-back is worth avoiding, and a
  // way that ends the run is never worth its hearts.
  static constexpr int kHazardCost = 3;
  static constexpr int kDeadlyCost = 1000000;
  void ChooseForks();
  int RouteOf(float dist, bool onBranch) const;
  enum class Spin { Counts, Only, Free };
  void Add(float at, float until, PoseSet poses, int route, int hearts, Spin spin = Spin::Counts);

  std::vector<Fork> forks_;
  std::vector<Window> windows_;  // sorted by `until`
  std::vector<Pay> pays_;
  std::vector<bool> takeBranch_;
  std::vector<App::Game::Gimmick::HeartBase*> items_;
  std::vector<App::Game::Gimmick::SilhouetteContinuous*> rows_;
  std::vector<App::Game::Gimmick::Silhouette*> gates_;
  std::vector<App::Game::Gimmick::Banana*> bananas_;
  std::vector<App::Game::Gimmick::SnowMan*> snowmen_;
  std::vector<App::Game::Gimmick::DamageSetter*> hazards_;
  bool built_ = false;
};

}  // namespace Frostline
