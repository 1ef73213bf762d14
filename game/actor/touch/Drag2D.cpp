#include "game/actor/touch/Drag2D.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "game/actor/touch/PointerPick.h"

FL_TYPE(Frostline::Touch::Drag2D)

namespace Frostline::Touch {

using Engine::Input;

void Drag2D::Update() {
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  // As with the screen drag, the press frame only starts and the release frame only ends.
  if (pressed_ && !down && !up && Input::GetMouseButton(0)) {
    const Engine::Vector3 w = PointerWorld();
    _StreamDrag.OnNext({w.x, w.y, 0.0f});
  }
  if (down) {
    Engine::Vector3 hit;
    if (HitOwn2D(*gameObject(), hit)) {
      pressed_ = true;
      _StreamDragStart.OnNext(hit);
    }
  }
  if (up && pressed_) {
    const Engine::Vector3 w = PointerWorld();
    _StreamDragEnd.OnNext({w.x, w.y, 0.0f});
    pressed_ = false;
  }
}

}  // namespace Frostline::Touch
