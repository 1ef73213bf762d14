#pragma once
// Starts a piece of music (a one-second cross-fade) one frame after its object becomes active.
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class PlayBgm : public Engine::Behaviour {
 public:
  FL_FIELDS(_Bgm)
  static constexpr float FadeSeconds = 1.0f;

  int _Bgm = -1;  // music id

 protected:
  void OnEnable() override;
};

}  // namespace Frostline::Utility
