#pragma once
// Shows a level object from the forward view distance ahead of the skater until the back view
// distance behind her, measured along the course through the object's road data.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/data/DataGame.h"
#include "game/level/gimmick/IVisibler.h"

namespace Frostline::App::Game::Gimmick {

class Visibler : public Engine::Behaviour, public IVisibler {
 public:
  float _OffsetForwardDistance = 0.0f;
  float _OffsetBackDistance = 0.0f;
  FL_FIELDS(_OffsetForwardDistance, _OffsetBackDistance)

  Engine::Observable<bool> OnVisibleObservable() override { return _VisibleStream; }
  void SetForwardDistanceOffset(float value) override { _OffsetForwardDistance = value; }
  void SetBackDistanceOffset(float value) override { _OffsetBackDistance = value; }

  // Whether an object `x` along the course from the skater is in view.
  static bool InRange(float x, float forward, float back) { return -back <= x && x <= forward; }

 protected:
  void Start() override;

 private:
  Engine::ReactiveProperty<bool> _VisibleStream{true};
};

}  // namespace Frostline::App::Game::Gimmick
