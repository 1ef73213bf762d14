#pragma once
// The fever gauge: fills with rewarded poses towards the next fever and, while a fever runs, shows
// the spin time left (the total with extensions drawn behind). Switched off once the goal jump starts.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Frostline::App::Game::Actor {
class DataActor;
class Provider;
}  // namespace Frostline::App::Game::Actor

namespace Frostline::App::Presenter {

class Fever : public Engine::Behaviour {
 public:
  FL_FIELDS(_TextLogo, _TextLogo2, _SliderHeart, _SliderFever, _SliderFeverAdd, _FeverHeart, _TextDebug)

  // Seconds the progress gauge takes to reach a new count.
  static constexpr float HeartTweenSec = 0.3f;
  // An empty fever gauge still shows this sliver.
  static constexpr float MinFill = 0.07f;

  Engine::Ref<Engine::Transform> _TextLogo;   // shown while a fever runs
  Engine::Ref<Engine::Transform> _TextLogo2;  // shown while none runs
  Engine::Ref<Engine::Slider> _SliderHeart;   // progress towards the next fever
  Engine::Ref<Engine::Slider> _SliderFever;   // fever time left
  Engine::Ref<Engine::Slider> _SliderFeverAdd;
  Engine::Ref<Engine::Transform> _FeverHeart;
  Engine::Ref<Engine::Text> _TextDebug;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Finds the skater and follows her record; false while she is not there.
  bool Bind();
  void OnPoseCount(int count);
  void ApplyLook();
  float SpinNum() const;
  float SpinTimer() const;

  Engine::Ref<Game::Actor::Provider> hub_;
  std::shared_ptr<Game::Actor::DataActor> data_;
};

}  // namespace Frostline::App::Presenter
