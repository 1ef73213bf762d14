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
  // A press held from an earlier frame drags; the press frame itself only starts, and the release
  // frame only ends, so a tap moves nothing.
  if (pressed_ && !down && !up && Input::GetMouseButton(0)) _StreamDrag.OnNext(p);
  if (down) {
    pressed_ = true;
    _StreamDragStart.OnNext(p);
  }
  if (up && pressed_) {
    _StreamDragEnd.OnNext(p);
    pressed_ = false;
  }
}

}  // namespace Frostline::Touch
