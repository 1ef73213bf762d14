#include "game/actor/DragScreen.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"

FL_TYPE(Frostline::Touch::DragScreen)

namespace Frostline::Touch {

using Engine::Input;

void DragScreen::Update() {
  const Engine::Vector3 p = Input::mousePosition();
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  if (down) {
    pressed_ = true;
    _StreamDragStart.OnNext(p);
  }
  if (up && pressed_) {
    _StreamDragEnd.OnNext(p);
    pressed_ = false;
  }
  // The press frame drags too, so the listener holds the press position as its reference and the
  // first frame of finger movement counts in full.
  if (pressed_ && Input::GetMouseButton(0)) _StreamDrag.OnNext(p);
}

}  // namespace Frostline::Touch
