#pragma once
// What a pooled holder is handed when it is rented: where, and whatever the object needs.

#include <any>
#include <functional>

#include "engine/math/Math.h"

namespace Frostline::App::Pooler {

struct Param {
  using FinishDelegate = std::function<void()>;

  virtual ~Param() = default;

  Engine::Vector3 WorldPos{0.0f};
  // The concrete object's own data (a MoveLineData or a pointer to one, a MoneyUnit::Param, ...).
  std::any Asset;
  FinishDelegate Finish;
};

}  // namespace Frostline::App::Pooler
