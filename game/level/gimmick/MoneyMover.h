#pragma once
// Collecting a coin: pays the coins (unless a custom getter pays them itself), plays the money
// burst and flies the coin into the level's coin counter, which sits at a fixed place in front of
// the main camera (`_Offset`, worked out once per level by the first mover).

#include <memory>
#include <optional>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "game/core/data/DataGame.h"
#include "game/level/gimmick/IAction.h"

namespace Frostline::App::Game::Gimmick {

class MoneyMover : public Engine::Behaviour, public IAction {
 public:
  std::shared_ptr<Frostline::Data::DataGame> _DataGame;
  FL_FIELDS(_DataGame)

  // Fly to the counter without paying and without the burst (the snowman pays its own coins).
  bool IsCustomGet = false;

  // The counter's place relative to the main camera, in the camera's frame.
  static inline std::optional<Engine::Vector3> _Offset;

  void Action() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ComputeOffset();
  bool ownsOffset_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
