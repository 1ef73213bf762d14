/*
 * Moves a collected diamond to a point in front of the main camera and fades its body near the
 * end. Action does the whole setup in one call: it finds the gauge's direction, prepares the
 * material and layer, adds to the game's count and starts one half-second tween. After that the
 * tween's callbacks do the work, sharing mat_ and flying_ with the object and checking on each
 * call that it still exists.
 */
#include "game/level/gimmick/Diamond.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/foundation/Tag.h"
#include "game/level/gimmick/UITarget.h"

namespace Frostline::App::Game::Gimmick {

namespace {
void SetLayerRecursively(Engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (Engine::Transform* c : go.transform()->children()) SetLayerRecursively(*c->gameObject(), layer);
}
}  // namespace

// The max holds alpha at 1 until t = 0.9, then it falls in a straight line: t = 0.95 gives 0.05 /
// 0.1 = 0.5, and t = 1 gives 0.
float Diamond::FlightAlpha(float t) {
  return Engine::Mathf::Lerp(1.0f, 0.0f, std::max(0.0f, t - 0.9f) / 0.1f);
}

void Diamond::Action() {
  Engine::Camera* main = Engine::Camera::main();
  // The gauge's direction as its UI camera sees it, kept at a fixed place before the main camera.
  Engine::Vector3 offset = Engine::Vec3::forward * 10.0f;
  // If the gauge, a camera or a direction can't be had, the offset stays 10 units straight ahead.
  if (Engine::GameObject* gauge = Engine::GameObject::FindWithTag(Tag::UI::Diamond)) {
    Engine::Camera* uiCam = UITarget::CanvasCamera(*gauge);
    if (!uiCam) uiCam = main;
    Engine::Vector3 dir;
    if (uiCam && UITarget::DirectionFrom(*gauge, *uiCam, dir)) offset = dir * 10.0f;
  }

  if (Engine::Transform* second = _Diamond2.Get()) second->gameObject()->SetActive(false);
  const Engine::Vector3 start = transform()->position();
  mat_ = nullptr;
  if (Engine::Transform* body = _Diamond1.Get()) {
    if (auto* r = body->gameObject()->GetComponentInChildren<Engine::Renderer>(true)) {
      mat_ = r->material();  // the renderer's own copy: the other diamonds keep theirs
      // Without a body or renderer mat_ stays null, and the diamond still flies, only without the
      // fade.
      if (mat_ && _Shader) mat_->SetShader(_Shader);
    }
  }
  SetLayerRecursively(*gameObject(), Layer::Number(Layer::UIOverray));
  flying_ = true;

  if (Manager::GameController* game = Instance::game()) game->AddDiamond(1, 0.5f);

  Engine::Ref<Diamond> self(this);
  Engine::Tweens::Value(0.0f, 1.0f, 0.5f,
                        [self, start, offset](const float& t) {
                          Diamond* d = self.Get();
                          if (!d) return;
                          Engine::Camera* cam = Engine::Camera::main();
                          // The target is worked out anew on each step from the camera's present
                          // pose, so the flight keeps up with a moving camera. With no camera the
                          // target is the start point and the diamond stays where it is.
                          const Engine::Vector3 target =
                              cam ? cam->transform()->position() + cam->transform()->rotation() * offset
                                  : start;
                          d->transform()->SetPosition(start + (target - start) * Engine::Mathf::Clamp01(t));
                          if (d->mat_) {
                            Engine::Color c = d->mat_->color();
                            c.a = FlightAlpha(t);
                            d->mat_->SetColor(c);
                          }
                        })
      .SetEase(Engine::Ease::Linear)
      .SetLink(*this)
      .OnComplete([self] {
        if (Diamond* d = self.Get()) {
          d->flying_ = false;
          d->gameObject()->SetActive(false);
        }
      });
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Diamond)
