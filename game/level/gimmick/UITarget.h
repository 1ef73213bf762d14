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
  // The screen point of the UI object through its canvas's camera (pixels; overlay: its x, y).
  static Engine::Vector2 ScreenPoint(const Engine::GameObject& ui);
  // The world point on the UI object's rectangle plane that `camera` sees at that screen point;
  // false when the ray runs parallel to the plane.
  static bool WorldPointOnRect(const Engine::GameObject& ui, const Engine::Camera& camera,
                               Engine::Vector3& world);
  // The camera drawing the canvas of the UI object, if it is an engine camera.
  static Engine::Camera* CanvasCamera(const Engine::GameObject& ui);
};

}  // namespace Frostline::App::Game::Gimmick
