#pragma once
// Scenery that leap-frogs ahead of the skater: once she is `_MoveDistance` past it in depth, it
// jumps `_LoopDistance` forward, so a few pieces cover a course of any length.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Game::Gimmick {

class LoopSlider : public Engine::Behaviour {
 public:
  float _MoveDistance = 15.0f;
  float _LoopDistance = 30.0f;
  FL_FIELDS(_MoveDistance, _LoopDistance)

 protected:
  void Update() override;

 private:
  float lastDepth_ = 0.0f;
  bool seen_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
