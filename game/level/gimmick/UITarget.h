#pragma once
// Where a UI element sits as seen through the game's main camera: items that fly into a counter
// aim at the world point under the counter's screen position.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Engine {
class Camera;
}

namespace Frostline::App::Game::Gimmick {

struct UITarget {
  static constexpr float kOverlayDepth = 10.0f;
  // The screen point of the UI object through its canvas's camera (pixels; overlay: its x, y).
  static Engine::Vector2 ScreenPoint(const Engine::GameObject& ui);
  // The world point on the UI object's rectangle plane that `camera` sees at that screen point
  // (on an overlay, which has no world plane, the point `kOverlayDepth` along that sight line);
  // false when the ray runs parallel to the plane.
  static bool WorldPointOnRect(const Engine::GameObject& ui, const Engine::Camera& camera,
                               Engine::Vector3& world);
  // The unit direction from `camera` to that point, in the camera's own frame (so that it can be
  // applied to another camera, as flights home on a point fixed before the main camera).
  static bool DirectionFrom(const Engine::GameObject& ui, const Engine::Camera& camera, Engine::Vector3& dir);
  // The camera drawing the canvas of the UI object, if it is an engine camera.
  static Engine::Camera* CanvasCamera(const Engine::GameObject& ui);
};

}  // namespace Frostline::App::Game::Gimmick
