#pragma once
// The start-up overlay: it stays over the first scene and fades out as soon as another scene
// becomes active, so it covers the loading without holding the title back.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Frostline::Utility {

class Splash : public Engine::Behaviour {
 public:
  float _FadeSec = 0.5f;
  Engine::Ref<Engine::CanvasGroup> _Splash;
  int _BuildIndex = -1;
  FL_FIELDS(_FadeSec, _Splash)

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool fading_ = false;
};

}  // namespace Frostline::Utility
