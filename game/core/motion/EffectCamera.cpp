/*
 * Copies the parent camera's settings once at start, so later changes to the parent's lens or
 * target are not picked up here.
 */
#include "game/core/motion/EffectCamera.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Frostline::Utility {

void EffectCamera::Start() {
  Engine::Camera* own = GetComponent<Engine::Camera>();
  Engine::Transform* parent = transform()->parent();
  Engine::Camera* from = parent ? parent->gameObject()->GetComponent<Engine::Camera>() : nullptr;
  // Only the immediate parent is searched; if either camera is missing, this one keeps its own
  // settings.
  if (!own || !from) return;
  own->orthographic = from->orthographic;
  own->orthographicSize = from->orthographicSize;
  own->fieldOfView = from->fieldOfView;
  own->nearClipPlane = from->nearClipPlane;
  own->farClipPlane = from->farClipPlane;
  own->backgroundColor = from->backgroundColor;
  own->rect = from->rect;
  // Both cameras then draw into the same target.
  own->targetTexture = from->targetTexture;
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::EffectCamera)
