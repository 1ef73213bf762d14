#pragma once
// A big heart that, touched in its pose, bursts into small hearts that each fly to the counter.
// Touched in another pose first, it can never be collected.

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "game/level/gimmick/Heart.h"
#include "game/level/gimmick/HeartBase.h"

namespace Frostline::App::Game::Gimmick {

class GoodHeart : public HeartBase {
 public:
  int _HeartNum = 5;
  std::vector<std::shared_ptr<Engine::Prefab>> _TemplateHeart;  // small heart per pose A, B, C
  FL_FIELDS_BASE(HeartBase, _HeartNum, _TemplateHeart)

  const std::vector<Engine::Ref<Heart>>& hearts() const { return hearts_; }

 protected:
  void OnStart() override;

 private:
  void OnContact(const Collision::HitParam& hit);
  void Burst();
  std::vector<Engine::Ref<Heart>> hearts_;
};

}  // namespace Frostline::App::Game::Gimmick
