/*
 * Passes a hit on to the stream's subscribers when its attribute mask has the player's bit set.
 */
#include "game/level/gimmick/GimmickBase.h"

#include "game/actor/collision/Attr.h"

namespace Frostline::App::Game::Gimmick {

void GimmickBase::OnHit(const Collision::HitParam& param) {
  if ((param.Attr & (1 << static_cast<int>(Collision::Attr::Player))) == 0) return;
  _HitStream.OnNext(param);
}

}  // namespace Frostline::App::Game::Gimmick
