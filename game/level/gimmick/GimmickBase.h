#pragma once
// Base of every level object that reacts to the skater: hits that carry the player attribute come
// out of `_HitStream`; all other hits are dropped. The live ones are listed (`Roster`), so a reader of
// the course finds them without walking the world.

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/collision/HitParam.h"
#include "game/actor/collision/IHit.h"
#include "game/foundation/Roster.h"

namespace Frostline::App::Game::Gimmick {

class GimmickBase : public Engine::Behaviour, public Collision::IHit {
 public:
  void OnHit(const Collision::HitParam& param) override;
  Engine::Observable<Collision::HitParam> OnHitObservable() const { return _HitStream; }

 protected:
  Engine::Subject<Collision::HitParam> _HitStream;

 private:
  Roster<GimmickBase>::Entry rosterEntry_{this};
};

}  // namespace Frostline::App::Game::Gimmick
