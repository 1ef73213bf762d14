#pragma once
// Base of every level object that reacts to the skater: hits that carry the player attribute come
// out of `_HitStream`; all other hits are dropped.

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/collision/HitParam.h"
#include "game/actor/collision/IHit.h"

namespace Frostline::App::Game::Gimmick {

class GimmickBase : public Engine::Behaviour, public Collision::IHit {
 public:
  void OnHit(const Collision::HitParam& param) override;
  Engine::Observable<Collision::HitParam> OnHitObservable() const { return _HitStream; }

 protected:
  Engine::Subject<Collision::HitParam> _HitStream;
};

}  // namespace Frostline::App::Game::Gimmick
