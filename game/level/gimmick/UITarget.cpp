#include "game/level/gimmick/UITarget.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace Frostline::App::Game::Gimmick {

Engine::Camera* UITarget::CanvasCamera(const Engine::GameObject& ui) {
  auto* canvas = ui.GetComponentInParent<Engine::Canvas>(true);
  if (!canvas || !canvas->usesCamera()) return nullptr;
  return dynamic_cast<Engine::Camera*>(canvas->worldCamera.Get());
}

Engine::Vector2 UITarget::ScreenPoint(const Engine::GameObject& ui) {
  // Layout runs with the frame's drawing; asked earlier (a level's first frame), the interface
  // has not been placed on the screen yet.
  if (Engine::UISystem* system = Engine::UISystem::Of(&ui)) system->UpdateLayoutIfChanged();
  auto* canvas = ui.GetComponentInParent<Engine::Canvas>(true);
  const Engine::Vector3 p = ui.transform()->position();
  if (!canvas) return {p.x, p.y};
  return Engine::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), p);
}

bool UITarget::WorldPointOnRect(const Engine::GameObject& ui, const Engine::Camera& camera,
                                Engine::Vector3& world) {
  const Engine::Ray ray = camera.ScreenPointToRay(ScreenPoint(ui));
  if (!CanvasCamera(ui)) {
    // An overlay's rectangle lies in screen pixels, not in the world: the point is the one the camera
    // sees there at the overlay's depth.
    world = ray.GetPoint(kOverlayDepth);
    return true;
  }
  const Engine::Transform& t = *ui.transform();
  const Engine::Vector3 normal = t.forward();
  const float denom = glm::dot(ray.direction, normal);
  if (std::abs(denom) < 1e-6f) return false;
  const float d = glm::dot(t.position() - ray.origin, normal) / denom;
  world = ray.GetPoint(d);
  return true;
}

bool UITarget::DirectionFrom(const Engine::GameObject& ui, const Engine::Camera& camera, Engine::Vector3& dir) {
  Engine::Vector3 world;
  if (!WorldPointOnRect(ui, camera, world)) return false;
  const Engine::Transform& eye = *camera.transform();
  const Engine::Vector3 d = glm::inverse(eye.rotation()) * (world - eye.position());
  if (glm::length(d) < 1e-6f) return false;
  dir = glm::normalize(d);
  return true;
}

}  // namespace Frostline::App::Game::Gimmick
