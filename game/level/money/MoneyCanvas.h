#pragma once
// A canvas that flying coins can be drawn on instead of the coin overlay's own.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Frostline::App::Game::Money {

class MoneyCanvas : public Engine::Behaviour {
 public:
  // Its own rectangle.
  Engine::RectTransform* Rect() {
    if (!_RectTransform) _RectTransform.Reset(dynamic_cast<Engine::RectTransform*>(transform()));
    return _RectTransform.Get();
  }
  // The world camera of the canvas containing it (null for an overlay).
  Engine::ICanvasCamera* Camera() {
    if (!_Camera) {
      if (auto* canvas = GetComponentInParent<Engine::Canvas>(true)) _Camera.Reset(canvas->eventCamera());
    }
    return _Camera.Get();
  }

 private:
  Engine::Ref<Engine::RectTransform> _RectTransform;
  Engine::Ref<Engine::ICanvasCamera> _Camera;
};

}  // namespace Frostline::App::Game::Money
