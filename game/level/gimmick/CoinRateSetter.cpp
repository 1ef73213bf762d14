/*
 * Picks a rate by the plate's sibling index, writes it on the text and passes it to the game
 * controller on the first hit.
 */
#include "game/level/gimmick/CoinRateSetter.h"

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

void CoinRateSetter::Start() {
  if (!_DataGame) _DataGame = Engine::Assets::Load<Frostline::Data::DataGame>("DataGame", gameObject());
  const int index = transform()->GetSiblingIndex();
  // With rates 1.0, 1.5 and 2.0, the plate at index 1 shows "x1.5". An index past the list keeps
  // the default of 1, and reordering the siblings changes their rates.
  if (_DataGame && index >= 0 && index < static_cast<int>(_DataGame->Player.GoalCoinRates.size())) {
    rate_ = _DataGame->Player.GoalCoinRates[static_cast<size_t>(index)];
  }
  if (auto* text = GetComponentInChildren<Engine::TextMesh>(true))
    text->text = Engine::Format("x{0:F1}", rate_);
  _HitStream.First()
      .Subscribe([this] {
        if (Manager::GameController* game = Instance::game()) game->SetMoneyRate(rate_);
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::CoinRateSetter)
