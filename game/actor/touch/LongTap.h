#pragma once
// A long press anywhere: once the pointer has been held _ThresholdSenconds since its press, its
// screen position is sent in every following frame while it stays held.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/touch/IObservableLongTap.h"

namespace Frostline::Touch {

class LongTap : public Engine::Behaviour, public IObservableLongTap {
 public:
  FL_FIELDS(_ThresholdSenconds)
  float _ThresholdSenconds = 1.0f;

  Engine::Observable<Engine::Vector3> OnLongTap() override { return _Stream; }

 protected:
  void Update() override;

 private:
  Engine::Subject<Engine::Vector3> _Stream;
  bool pressed_ = false;
  double pressedAt_ = 0.0;
};

}  // namespace Frostline::Touch
