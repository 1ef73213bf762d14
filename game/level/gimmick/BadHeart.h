#pragma once
// A heart that takes hearts away on the first skater contact, whatever her pose.

#include "game/level/gimmick/HeartBase.h"

namespace Frostline::App::Game::Gimmick {

class BadHeart : public HeartBase {
 public:
  int _HeartNum = -5;
  FL_FIELDS_BASE(HeartBase, _HeartNum)

 protected:
  void OnStart() override;

 private:
  void OnContact();
};

}  // namespace Frostline::App::Game::Gimmick
