#pragma once
// A single heart that shows only while the skater spins (and is within view distance).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/level/gimmick/HeartBase.h"

namespace Frostline::App::Game::Gimmick {

class FeverHeart : public HeartBase {
 public:
  std::vector<Engine::Ref<Engine::Transform>> _Hearts;  // one child heart per pose
  FL_FIELDS_BASE(HeartBase, _Hearts)

 protected:
  void OnStart() override;

 private:
  void OnContact(const Collision::HitParam& hit);
};

}  // namespace Frostline::App::Game::Gimmick
