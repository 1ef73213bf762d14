#pragma once
// Small shared records of the data assets.

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/assets/TypeInfo.h"
#include "engine/math/Math.h"

namespace Frostline::Data {

// Base of list entries the editor can reorder.
struct SortingObject {
  bool IsSelectedForMove = false;
  FL_FIELDS(IsSelectedForMove)
};

template <class T>
struct MinMaxData {
  T Min{};
  T Max{};
  MinMaxData() = default;
  MinMaxData(T min, T max) : Min(min), Max(max) {}
  FL_FIELDS(Min, Max)
};

// Min inclusive, Max exclusive.
struct MinMaxDataInt : MinMaxData<int> {
  using MinMaxData<int>::MinMaxData;
  int Random() const { return Engine::Random::Range(Min, Max); }
};

// Both bounds inclusive.
struct MinMaxDataFloat : MinMaxData<float> {
  using MinMaxData<float>::MinMaxData;
  float Random() const { return Engine::Random::Range(Min, Max); }
};

struct MinMaxDataVector3 : MinMaxData<Engine::Vector3> {
  using MinMaxData<Engine::Vector3>::MinMaxData;
  Engine::Vector3 Random() const {
    return Engine::Vector3(Engine::Random::Range(Min.x, Max.x), Engine::Random::Range(Min.y, Max.y),
                           Engine::Random::Range(Min.z, Max.z));
  }
};

// Lets a list hold lists (pose-set colours, for instance).
template <class T>
struct ListWrapper {
  std::vector<T> List;
  int Count() const { return static_cast<int>(List.size()); }
  FL_FIELDS(List)
};

template <class T>
struct ArrayWrapper {
  std::vector<T> Array;
  int Count() const { return static_cast<int>(Array.size()); }
  FL_FIELDS(Array)
};

struct Identifier {
  int Id = 0;
  std::string Name;
  bool operator==(const Identifier& o) const { return Id == o.Id; }
  FL_FIELDS(Id, Name)
};

}  // namespace Frostline::Data
