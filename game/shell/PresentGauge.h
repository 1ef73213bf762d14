#pragma once
// The diamond gauge towards the next costume: a slider filled by the displayed diamond count against
// the game data's maximum. Its empty floor differs between the two layouts (centred on the start
// screen, small at the top during the run); MoveScreen slides the floor and keeps the fill fraction.

#include <cstdint>
#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/data/DataGame.h"

namespace Engine {
class Slider;
}

namespace Frostline::App::Presenter {

class PresentGauge : public Engine::Behaviour {
 public:
  enum class ShowType : int32_t { Top = 0, Center = 1 };
  static constexpr float TopMinValue = 0.139f;

  std::shared_ptr<Data::DataGame> _DataGame;
  FL_FIELDS(_DataGame)

  // Switches to the layout `type` over `sec` seconds; nothing when already there.
  void MoveScreen(ShowType type, float sec);

  ShowType showType() const { return showType_; }
  float minValue() const { return minValue_; }
  float rate() const { return rate_; }
  Engine::Slider* slider() const { return slider_.Get(); }
  bool IsStarted() const { return started_; }

 protected:
  void Start() override;

 private:
  void Apply();

  Engine::Ref<Engine::Slider> slider_;
  float minValue_ = 0.0f;
  float centerMinValue_ = 0.0f;
  float topMinValue_ = TopMinValue;
  ShowType showType_ = ShowType::Center;
  float rate_ = 0.0f;
  bool started_ = false;
  Engine::Tween move_;
};

}  // namespace Frostline::App::Presenter
