#pragma once
// The diamond item of the bonus stages: one diamond per pose, of which only the item's pose shows.
// The first skater contact decides: in the item's pose the diamond flies into the gauge and counts
// as a pose success; in another pose nothing is collected, now or later, and the diamond stays.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/level/gimmick/HeartBase.h"

namespace Frostline::App::Game::Gimmick {

class BonusDiamond : public HeartBase {
 public:
  std::vector<Engine::Ref<Engine::Transform>> _Diamonds;  // indexed by pose A, B, C
  FL_FIELDS_BASE(HeartBase, _Diamonds)

  // The diamond shown for the item's pose, or null.
  Engine::Transform* Shown() const;

 protected:
  void OnStart() override;

 private:
  void OnContact(const Collision::HitParam& hit);
};

}  // namespace Frostline::App::Game::Gimmick
