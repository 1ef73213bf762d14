#include "app/CoursePlan.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/level/gimmick/BadHeart.h"
#include "game/level/gimmick/FeverHeart.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/GoodHeart.h"
#include "game/level/gimmick/HeartBase.h"
#include "game/level/gimmick/IRoadData.h"
#include "game/level/gimmick/ItemGenerator.h"
#include "game/level/gimmick/JumpComboHeart.h"
#include "game/level/gimmick/Money.h"

namespace Frostline {

namespace Actor = App::Game::Actor;
namespace Gimmick = App::Game::Gimmick;

namespace {

CoursePlan::PoseSet Bit(int pose) { return pose >= 0 && pose < 3 ? (1u << pose) : 0u; }

// A gate's authored field through the type's field table: the gates are read as level data, by
// their content type, so the bot needs no build-time knowledge of each gate class.
std::optional<Engine::Json> FieldOf(Engine::Component& c, std::string_view name) {
  const Engine::TypeInfo* info = Engine::TypeRegistry::Find(std::type_index(typeid(c)));
  if (!info || !info->castComponent) return std::nullopt;
  const Engine::FieldInfo* field = info->FindField(name);
  if (!field) return std::nullopt;
  void* obj = info->castComponent(&c);
  if (!obj) return std::nullopt;
  return field->write(obj, Engine::WriteContext{});
}

// A pose written as its name ("A") or its number.
int PoseOf(const std::optional<Engine::Json>& j) {
  if (!j) return -1;
  if (j->is_number_integer()) return j->get<int>();
  if (j->is_string()) {
    const std::string s = j->get<std::string>();
    if (s == "A") return 0;
    if (s == "B") return 1;
    if (s == "C") return 2;
  }
  return -1;
}

float FloatOf(const std::optional<Engine::Json>& j, float fallback) {
  return j && j->is_number() ? j->get<float>() : fallback;
}
int IntOf(const std::optional<Engine::Json>& j, int fallback) {
  return j && j->is_number() ? j->get<int>() : fallback;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string_view TypeName(const Engine::Component& c) {
  const Engine::TypeInfo* info = Engine::TypeRegistry::Find(std::type_index(typeid(c)));
  return info ? std::string_view(info->name) : std::string_view();
}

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
  ReadItems(world);
  ReadGates(world, comboDistance);
  ChooseForks();
  std::stable_sort(windows_.begin(), windows_.end(),
                   [](const Window& a, const Window& b) { return a.until < b.until; });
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

void CoursePlan::Add(float at, float until, PoseSet poses, int route, int hearts, bool spinOnly) {
  if (poses && poses != AnyPose) windows_.push_back(Window{until, poses, route, spinOnly});
  if (!spinOnly) pays_.push_back(Pay{at, route, hearts, 0});
}

void CoursePlan::ReadItems(Engine::World& world) {
  for (Gimmick::HeartBase* item : world.FindObjectsOfType<Gimmick::HeartBase>(true)) {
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
      Add(at, at + Behind, pose, route, 1, true);
    } else {
      Add(at, at + Behind, pose, route, 1);  // diamonds and other items taken in their pose
    }
  }
}

void CoursePlan::ReadGates(Engine::World& world, float comboDistance) {
  for (Gimmick::GimmickBase* g : world.FindObjectsOfType<Gimmick::GimmickBase>(true)) {
    const std::string_view type = TypeName(*g);
    const bool single = EndsWith(type, ".Silhouette");
    const bool row = EndsWith(type, ".SilhouetteContinuous");
    if (!single && !row) continue;
    const float pos = FloatOf(FieldOf(*g, "_Pos"), 0.0f);
    const auto branch = FieldOf(*g, "_IsBranch");
    const bool onBranch = branch && branch->is_boolean() && branch->get<bool>();
    const int route = RouteOf(pos, onBranch);
    const PoseSet pose = Bit(PoseOf(FieldOf(*g, "_Pose")));
    if (row) {
      const int num = std::max(1, IntOf(FieldOf(*g, "_Num"), 10));
      const float interval = FloatOf(FieldOf(*g, "_Interval"), 0.5f);
      const float last = pos + interval * static_cast<float>(num - 1);
      Add(pos, last + Behind, pose, route, num);
      continue;
    }
    const int hearts = IntOf(FieldOf(*g, "_HeartNum"), 3);
    const int pose2 = PoseOf(FieldOf(*g, "_Pose2"));
    if (pose2 >= 0) {
      // A combo pair: the first gate in its pose, the second in the other; the hearts are paid
      // along the trail behind the second.
      Add(pos, pos + Behind, pose, route, 0);
      Add(pos + comboDistance, pos + comboDistance + Behind, Bit(pose2), route, hearts * 2);
    } else {
      Add(pos, pos + Behind, pose, route, hearts);
    }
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
    // Decided in the frame the start comes within reach; half a metre covers a fast frame.
    if (f.hasPath && poses != AnyPose) windows_.push_back(Window{f.start - ForkReach + 0.5f, poses, -1, false});
  }
}

CoursePlan::Want CoursePlan::WantAt(float dist, int route, bool spinning) const {
  Want w;
  for (const Window& win : windows_) {
    if (win.until <= dist || win.route != route || (win.spinOnly && !spinning)) continue;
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
