#include "app/CoursePlan.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

#include "engine/core/World.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/foundation/Roster.h"
#include "game/level/gimmick/BadHeart.h"
#include "game/level/gimmick/Banana.h"
#include "game/level/gimmick/DamageSetter.h"
#include "game/level/gimmick/FeverHeart.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/GoodHeart.h"
#include "game/level/gimmick/HeartBase.h"
#include "game/level/gimmick/IRoadData.h"
#include "game/level/gimmick/ItemGenerator.h"
#include "game/level/gimmick/JumpComboHeart.h"
#include "game/level/gimmick/Money.h"
#include "game/level/gimmick/Silhouette.h"
#include "game/level/gimmick/SilhouetteContinuous.h"
#include "game/level/gimmick/SnowMan.h"

namespace Frostline {

namespace Actor = App::Game::Actor;
namespace Gimmick = App::Game::Gimmick;

namespace {

CoursePlan::PoseSet Bit(int pose) { return pose >= 0 && pose < 3 ? (1u << pose) : 0u; }

}  // namespace

void CoursePlan::Build(Engine::World& world, const Actor::Mover& skater, float comboDistance) {
  forks_.clear();
  windows_.clear();
  pays_.clear();
  takeBranch_.clear();
  if (const Actor::Lanesmith* course = skater.course()) {
    for (const auto& b : course->Branches()) {
      Fork f;
      f.start = b.DistStart;
      f.end = b.DistEnd;
      f.stay = static_cast<PoseSet>(b.Pose) & AnyPose;
      f.hasPath = b.Creator.Get() != nullptr;
      f.trueRoute = b.IsTrueRoute;
      forks_.push_back(f);
    }
  }
  Scan(world);
  ReadItems();
  ReadGates(comboDistance);
  ReadObstacles();
  ChooseForks();
  // By `until`, ties by the rest: the plan does not depend on the order objects were found in.
  std::sort(windows_.begin(), windows_.end(), [](const Window& a, const Window& b) {
    return std::tie(a.until, a.poses, a.route, a.spinOnly, a.spinFree) <
           std::tie(b.until, b.poses, b.route, b.spinOnly, b.spinFree);
  });
  built_ = true;
}

int CoursePlan::RouteOf(float dist, bool onBranch) const {
  // As a cursor standing on a branch picks it: the last fork (by start) that begins at or before it.
  if (!onBranch) return -1;
  int best = -1;
  float bestStart = -std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < forks_.size(); ++i) {
    const Fork& f = forks_[i];
    if (f.hasPath && f.start <= dist && f.start >= bestStart) {
      best = static_cast<int>(i);
      bestStart = f.start;
    }
  }
  return best;
}

void CoursePlan::Add(float at, float until, PoseSet poses, int route, int hearts, Spin spin) {
  if (poses && poses != AnyPose)
    windows_.push_back(Window{until, poses, route, spin == Spin::Only, spin == Spin::Free});
  if (spin != Spin::Only) pays_.push_back(Pay{at, route, hearts, 0});
}

void CoursePlan::Scan(Engine::World& world) {
  items_.clear();
  rows_.clear();
  gates_.clear();
  bananas_.clear();
  snowmen_.clear();
  hazards_.clear();
  // Every kind read here is a level object, and those list themselves: no walk over the world.
  for (Gimmick::GimmickBase* g : Roster<Gimmick::GimmickBase>::All()) {
    const Engine::GameObject* go = g->gameObject();
    if (!go || go->world() != &world || g->IsDestroying()) continue;
    if (auto* t = Engine::ComponentCast<Gimmick::HeartBase>(g)) items_.push_back(t);
    if (auto* t = Engine::ComponentCast<Gimmick::SilhouetteContinuous>(g)) rows_.push_back(t);
    if (auto* t = Engine::ComponentCast<Gimmick::Silhouette>(g)) gates_.push_back(t);
    if (auto* t = Engine::ComponentCast<Gimmick::Banana>(g)) bananas_.push_back(t);
    if (auto* t = Engine::ComponentCast<Gimmick::SnowMan>(g)) snowmen_.push_back(t);
    if (auto* t = Engine::ComponentCast<Gimmick::DamageSetter>(g)) hazards_.push_back(t);
  }
}

void CoursePlan::ReadItems() {
  for (Gimmick::HeartBase* item : items_) {
    if (item->IsDestroyRequested()) continue;
    const auto& road = item->RoadData();
    const float at = road.Dist();
    // A generator's items lie where the generator says; it writes only their distance.
    const Engine::Transform* parent = item->transform()->parent();
    const auto* generator = parent ? parent->gameObject()->GetComponent<Gimmick::ItemGenerator>() : nullptr;
    const int route = RouteOf(at, road.IsBranch || (generator && generator->_IsBranch));
    if (dynamic_cast<Gimmick::Money*>(item)) {
      pays_.push_back(Pay{at, route, 0, 1});
      continue;
    }
    if (auto* bad = dynamic_cast<Gimmick::BadHeart*>(item)) {
      pays_.push_back(Pay{at, route, bad->_HeartNum, 0});  // taken in any pose
      continue;
    }
    // A heart already taken (or lost to a wrong pose) no longer asks for a pose.
    if (!item->isActiveItem() && !dynamic_cast<Gimmick::FeverHeart*>(item)) continue;
    const PoseSet pose = Bit(static_cast<int>(item->Pose()));
    if (auto* good = dynamic_cast<Gimmick::GoodHeart*>(item)) {
      Add(at, at + Behind, pose, route, good->_HeartNum);
    } else if (dynamic_cast<Gimmick::FeverHeart*>(item)) {
      Add(at, at + Behind, pose, route, 1, Spin::Only);
    } else {
      Add(at, at + Behind, pose, route, 1);  // diamonds and other items taken in their pose
    }
  }
}

void CoursePlan::ReadGates(float comboDistance) {
  for (Gimmick::SilhouetteContinuous* row : rows_) {
    const int num = std::max(1, row->_Num);
    const float last = row->_Pos + row->_Interval * static_cast<float>(num - 1);
    Add(row->_Pos, last + Behind, Bit(static_cast<int>(row->_Pose)), RouteOf(row->_Pos, row->_IsBranch), num);
  }
  for (Gimmick::Silhouette* gate : gates_) {
    const float pos = gate->_Pos;
    const int route = RouteOf(pos, gate->_IsBranch);
    const PoseSet pose = Bit(static_cast<int>(gate->_Pose));
    if (gate->_Pose2 != App::Pose::None) {
      // A combo pair: the first gate in its pose, the second in the other; the hearts are paid
      // along the trail behind the second.
      Add(pos, pos + Behind, pose, route, 0, Spin::Free);
      Add(pos + comboDistance, pos + comboDistance + Behind, Bit(static_cast<int>(gate->_Pose2)), route,
          std::max(gate->heartNum(), gate->_HeartNum), Spin::Free);
    } else {
      Add(pos, pos + Behind, pose, route, gate->_HeartNum, Spin::Free);
    }
  }
}

void CoursePlan::ReadObstacles() {
  // A pose jump asks for its pose at the ramp; a way with a hazard counts as a poorer one, and a
  // deadly hazard rules the way out.
  for (Gimmick::Banana* b : bananas_) {
    if (!b->active()) continue;
    const float at = b->_Jumper.Dist();
    Add(at, at + Behind, Bit(static_cast<int>(b->_Pose)), RouteOf(b->_Pos, b->_IsBranch), 0);
  }
  for (Gimmick::SnowMan* m : snowmen_) {
    if (!m->active()) continue;
    const float at = m->_Jumper.Dist();
    const int route = RouteOf(m->_Pos, m->_IsBranch);
    Add(at, at + Behind, Bit(static_cast<int>(m->_Pose)), route, 0);
    pays_.push_back(Pay{at, route, 0, 3});
  }
  using Damage = Gimmick::DamageSetter::DamageType;
  for (Gimmick::DamageSetter* d : hazards_) {
    const int cost = d->_DamageType == Damage::Ragdoll ? kDeadlyCost : kHazardCost;
    pays_.push_back(Pay{d->_Pos, RouteOf(d->_Pos, d->_IsBranch), -cost, 0});
  }
}

void CoursePlan::ChooseForks() {
  takeBranch_.assign(forks_.size(), false);
  for (size_t i = 0; i < forks_.size(); ++i) {
    const Fork& f = forks_[i];
    const PoseSet take = AnyPose & ~f.stay;
    bool branch = false;
    if (!f.hasPath || take == 0) {
      branch = false;
    } else if (f.stay == 0) {
      branch = true;
    } else {
      int mainHearts = 0, mainCoins = 0, branchHearts = 0, branchCoins = 0;
      const float end = f.end > f.start ? f.end : std::numeric_limits<float>::infinity();
      for (const Pay& p : pays_) {
        if (p.route == static_cast<int>(i)) {
          branchHearts += p.hearts;
          branchCoins += p.coins;
        } else if (p.route == -1 && p.at >= f.start && p.at < end) {
          mainHearts += p.hearts;
          mainCoins += p.coins;
        }
      }
      // A branch that never rejoins leads off the course; otherwise the way that pays more.
      if (f.end > f.start) {
        if (branchHearts != mainHearts) {
          branch = branchHearts > mainHearts;
        } else if (branchCoins != mainCoins) {
          branch = branchCoins > mainCoins;
        } else {
          branch = f.trueRoute;
        }
      }
    }
    takeBranch_[i] = branch;
    const PoseSet poses = branch ? take : f.stay;
    // Decided again in every frame from 1 m before the start until the frame that passes it.
    if (f.hasPath && poses != AnyPose)
      windows_.push_back(Window{f.start + ForkPast, poses, -1, false, false});
  }
}

CoursePlan::Want CoursePlan::WantAt(float dist, int route, bool spinning) const {
  Want w;
  for (const Window& win : windows_) {
    if (win.until <= dist || win.route != route || (win.spinOnly && !spinning) ||
        (win.spinFree && spinning)) {
      continue;
    }
    if (!w.now) {
      w.now = win.poses;
    } else {
      w.next = win.poses;
      break;
    }
  }
  return w;
}

}  // namespace Frostline
