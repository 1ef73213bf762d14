#pragma once
// A scene's input switch. The engine routes the pointer to the UI through one world-wide event
// system; each scene that takes input carries one SceneInput (on an object below its root), and
// its enabled flag says whether that scene takes input now. The world's event system runs while any
// scene's switch is on, and is off while every present switch is off (a scene is loading on top, or
// a transition is playing). With no SceneInput anywhere the event system is left as it is.

#include "engine/core/Behaviour.h"

namespace Frostline::Core {

class SceneInput : public Engine::Behaviour {
 public:
  // Whether any scene's input is on now.
  static bool AnyOn();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Frostline::Core
