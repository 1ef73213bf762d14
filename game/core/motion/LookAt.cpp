/*
 * Start picks the target by mode and turns the object once; Update then compares both positions
 * with those of the last turn and calls Look again only on a change. With no target the rotation
 * is left alone.
 */
#include "game/core/motion/LookAt.h"

#include "engine/assets/EnumRegistry.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/foundation/Def.h"

namespace Frostline::Utility {

void LookAt::Start() {
  switch (_Mode) {
    case Mode::Camera:
      if (Engine::Camera* cam = Engine::Camera::main()) target_ = cam->transform();
      break;
    case Mode::Player:
      if (Engine::GameObject* player = Def::Player()) target_ = player->transform();
      break;
    case Mode::Custom:
      target_ = _Target;
      break;
    default:
      break;
  }
  Look();
}

void LookAt::Update() {
  const Engine::Transform* target = target_.Get();
  if (!target) return;
  if (target->position() == lastTarget_ && transform()->position() == lastSelf_) return;
  Look();
}

void LookAt::Look() {
  const Engine::Transform* target = target_.Get();
  if (!target) return;
  // Recorded before the coincidence check, so Update doesn't retry until one of the two moves.
  lastTarget_ = target->position();
  lastSelf_ = transform()->position();
  if (lastTarget_ == lastSelf_) return;  // no direction to look in
  transform()->LookAt(lastTarget_);
  // LookAt has just replaced the rotation, so the offset doesn't build up over repeated calls.
  transform()->SetRotation(transform()->rotation() * Engine::Quat::Euler(_RotOffset));
}

}  // namespace Frostline::Utility

FL_ENUM(Frostline::Utility::LookAt::Mode, Camera, Player, Custom)
FL_TYPE(Frostline::Utility::LookAt)
