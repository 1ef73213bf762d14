/*
 * Flies a small heart to the heart counter while recolouring it. Action records the counter's
 * direction, the start position and the start colours, adds one heart to the game and starts a 0.5
 * s tween. Every tween step recomputes the target from the main camera and the colours from
 * FlightColor and FlightRim, and the end deactivates the object. The recolouring relies on
 * SetMaterial, which gives the heart its own material copy; PreLoad requests the shared originals
 * ahead of time.
 */
#include "game/level/gimmick/Heart.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/res/Holder.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/foundation/Tag.h"
#include "game/level/gimmick/UITarget.h"

namespace Frostline::App::Game::Gimmick {

namespace {
int PoseSet() {
  Manager::GameController* game = Instance::game();
  return game ? game->PoseSet : 0;
}
void SetLayerRecursively(Engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (Engine::Transform* c : go.transform()->children()) SetLayerRecursively(*c->gameObject(), layer);
}
Engine::Color LerpColor(const Engine::Color& a, const Engine::Color& b, float t) {
  t = Engine::Mathf::Clamp01(t);
  return Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                       a.a + (b.a - a.a) * t);
}
}  // namespace

void Heart::PreLoad(Engine::Object* owner) {
  const int set = PoseSet();
  for (App::Pose pose : {App::Pose::A, App::Pose::B, App::Pose::C}) {
    (void)Res::MaterialHolder::LoadAsync(Define::Path::Heart(pose, set), owner);
  }
}

void Heart::SetMaterial() {
  // Makes repeated calls harmless: GoodHeart calls this at start and Action calls it again. If the
  // shared material was missing the first time, _Mat is still null and the second call retries.
  if (_Mat) return;
  std::shared_ptr<Engine::Material> shared =
      Res::MaterialHolder::Get(Define::Path::Heart(_Pose, PoseSet()), gameObject());
  if (!shared) return;
  // A copy, because the flight changes shader and colours, and on the shared material that would
  // show on other hearts using it.
  _Mat = std::make_shared<Engine::Material>(*shared);
  if (auto* r = GetComponentInChildren<Engine::Renderer>(true)) r->SetSharedMaterial(_Mat);
}

Engine::Color Heart::FlightColor(const Engine::Color& from, const Engine::Color& to, float t) {
  // The blend stays at 0 until t = 0.5, is 0.5 at t = 0.75 and reaches 1 at t = 1.
  Engine::Color c = LerpColor(from, to, 2.0f * std::max(0.0f, t - 0.5f));
  // Replaces the blended alpha: it is 1 up to t = 0.9, 0.5 at t = 0.95 and 0 at t = 1.
  c.a = Engine::Mathf::Lerp(1.0f, 0.0f, std::max(0.0f, t - 0.9f) / 0.1f);
  return c;
}

Engine::Color Heart::FlightRim(const Engine::Color& from, const Engine::Color& to, float t) {
  return LerpColor(from, to, 2.0f * std::max(0.0f, t - 0.5f));
}

void Heart::Action() {
  SetMaterial();
  Engine::Camera* main = Engine::Camera::main();
  // The counter's direction as the UI camera sees it, kept at a fixed place before the main camera.
  Engine::Vector3 offset = Engine::Vec3::forward * 10.0f;
  if (Engine::GameObject* counter = Engine::GameObject::FindWithTag(Tag::UI::Heart)) {
    Engine::Camera* uiCam = UITarget::CanvasCamera(*counter);
    if (!uiCam) uiCam = main;
    Engine::Vector3 dir;
    // If the counter, a camera or the direction is missing, offset stays 10 units straight ahead
    // of the camera.
    if (uiCam && UITarget::DirectionFrom(*counter, *uiCam, dir)) offset = dir * 10.0f;
  }

  const Engine::Vector3 start = transform()->position();
  Engine::Color c0 = Engine::Color::White(), r0 = Engine::Color::Black();
  if (_Mat) {
    // The shader is switched before the start colours are read, so the blend begins from the
    // values of the material as it flies.
    if (_Shader) _Mat->SetShader(_Shader);
    c0 = _Mat->color();
    r0 = _Mat->GetColor("_RimColor");
  }
  // Children are included because the renderer may sit below this object.
  SetLayerRecursively(*gameObject(), Layer::Number(Layer::UIOverray));

  if (Manager::GameController* game = Instance::game()) game->AddHeart(1, 0.5f);

  Engine::Ref<Heart> self(this);
  Engine::Tweens::Value(0.0f, 1.0f, 0.5f,
                        [self, start, offset, c0, r0](const float& t) {
                          Heart* h = self.Get();
                          if (!h) return;
                          Engine::Camera* cam = Engine::Camera::main();
                          // The offset is relative to the camera and is turned into a world
                          // position at every step, so the heart keeps its aim while the camera
                          // moves. Without a main camera it stays at its start and just changes
                          // colour.
                          const Engine::Vector3 target =
                              cam ? cam->transform()->position() + cam->transform()->rotation() * offset
                                  : start;
                          h->transform()->SetPosition(start + (target - start) * Engine::Mathf::Clamp01(t));
                          if (h->_Mat) {
                            h->_Mat->SetColor(FlightColor(c0, h->_Color, t));
                            h->_Mat->SetColor("_RimColor", FlightRim(r0, h->_ColorRim, t));
                          }
                        })
      .SetEase(Engine::Ease::Linear)
      .SetLink(*this)
      .OnComplete([self] {
        if (Heart* h = self.Get()) h->gameObject()->SetActive(false);
      });
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Heart)
