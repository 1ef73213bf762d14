/*
 * Turns the skater's distance along the course into a visible flag for a level object. Start finds
 * her record through her hub and the road data through an owner in the parent chain, then
 * recomputes the flag whenever the distance is published. If either is missing, nothing is
 * subscribed and the stream keeps its initial true.
 */
#include "game/level/gimmick/Visibler.h"

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/foundation/Def.h"
#include "game/level/gimmick/IRoadData.h"

namespace Frostline::App::Game::Gimmick {

void Visibler::Start() {
  Engine::GameObject* player = Def::Player();
  Actor::Provider* prov = player ? player->GetComponent<Actor::Provider>() : nullptr;
  Actor::DataActor* data = prov ? prov->GetData<Actor::DataActor>() : nullptr;
  IRoadData* owner = GetComponentInParent<IRoadData>(true);
  Actor::Lanesmith::RoadData* road = owner ? owner->GetData() : nullptr;
  if (!data || !road) return;
  std::shared_ptr<const Frostline::Data::DataGame> game = prov->DataGame();
  if (!game) game = Engine::Assets::Load<Frostline::Data::DataGame>("DataGame", gameObject());
  if (!game) return;
  Engine::Ref<Actor::Provider> hub(prov);
  data->RoadDistance
      .Subscribe([this, road, game, hub](float d) {
        if (!hub) return;  // the road data lives with its item; the skater's record with her hub
        const auto& p = game->Player;
        // With 50 ahead, 10 behind and zero offsets, an object at 120 is visible while the skater
        // is between 70 and 130.
        _VisibleStream.SetValue(InRange(road->Dist() - d, p.VisibleDistanceForward + _OffsetForwardDistance,
                                        p.VisibleDistanceBack + _OffsetBackDistance));
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Visibler)
