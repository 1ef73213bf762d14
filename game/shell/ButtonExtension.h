#pragma once
// The click stream of a button with a first-throttle: a click passes, and further clicks within
// Def::ClickInterval seconds (scaled time) are dropped.
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"
#include "game/foundation/Def.h"

namespace Engine {
class Button;
}

namespace Frostline::Ext {

class ButtonExtension {
 public:
  static constexpr double ClickInterval = Def::ClickInterval;

  // Every click of `btn`, unthrottled; ends listening when unsubscribed (or does nothing once the
  // button is gone).
  static Engine::Observable<Engine::Unit> OnClickAsObservable(Engine::Button& btn);
  static Engine::Observable<Engine::Unit> ClickObservable(Engine::Button& btn);
};

}  // namespace Frostline::Ext
