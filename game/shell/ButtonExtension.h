#pragma once
// The click stream of a button with a first-throttle: a click passes, and further clicks within
// ClickInterval seconds (scaled time) are dropped.
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace Engine {
class Button;
}

namespace Frostline::Ext {

class ButtonExtension {
 public:
  static constexpr double ClickInterval = 0.1;

  // Every click of `btn`, unthrottled; ends listening when unsubscribed (or does nothing once the
  // button is gone).
  static Engine::Observable<Engine::Unit> OnClickAsObservable(Engine::Button& btn);
  static Engine::Observable<Engine::Unit> ClickObservable(Engine::Button& btn);
};

}  // namespace Frostline::Ext
