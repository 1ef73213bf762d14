#include "game/core/effects/OutlinePostEffect.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/foundation/Layer.h"

namespace Frostline::App::Effect {

float OutlinePostEffect::Density() { return std::max(1.0f, Engine::Screen::dpi() / 160.0f); }

namespace {

Engine::Rect Grow(const Engine::Rect& r, float dx, float dy) {
  return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

}  // namespace

void OutlinePostEffect::Awake() {
  EnsureTargets(Engine::Screen::width(), Engine::Screen::height());
  mainCamera_.Reset(GetComponent<Engine::Camera>());
  if (!mainCamera_.Get()) Engine::Log::Warning("OutlinePostEffect: no camera on " + gameObject()->name());
  auto* go = Engine::GameObject::Create("OutlineCamera");
  go->transform()->SetParent(transform()->parent(), false);
  outlineCamera_.Reset(go->AddComponent<Engine::Camera>());
  outlineCamera_->SetEnabled(false);
  if (_PostOutline) material_ = std::make_shared<Engine::Material>(_PostOutline);
}

void OutlinePostEffect::OnDestroy() {
  if (Engine::Camera* oc = outlineCamera_.Get()) Engine::GameObject::Destroy(oc->gameObject());
  outlineCamera_.Reset();
}

void OutlinePostEffect::EnsureTargets(int width, int height) {
  // The mask is a soft ring anyway: at half the frame's size it costs a quarter and looks the same.
  width = std::max((width + 1) / 2, 1);
  height = std::max((height + 1) / 2, 1);
  if (mask_ && mask_->width() == width && mask_->height() == height) return;
  mask_ = std::make_shared<Engine::RenderTexture>(width, height, true);
}

bool OutlinePostEffect::WantsImage(const Engine::Camera& camera) {
  auto* rs = Engine::World::Current() ? Engine::World::Current()->GetSystem<Engine::RenderSystem>() : nullptr;
  if (!rs || !mainCamera_.Get() || !outlineCamera_.Get() || !material_ || !_DrawSimple) return false;
  // The mask camera culls by the same frustum, so with nothing on the layer in view the mask would
  // be empty and the frame would only be copied through.
  return rs->VisibleBox(camera, Layer::Mask(Layer::Outline), box_);
}

void OutlinePostEffect::OnBeforeDraw(const Engine::Camera& /*camera*/) {
  auto* rs = Engine::World::Current() ? Engine::World::Current()->GetSystem<Engine::RenderSystem>() : nullptr;
  Engine::Camera* main = mainCamera_.Get();
  Engine::Camera* outline = outlineCamera_.Get();
  if (!rs || !main || !outline || !material_ || !_DrawSimple) return;
  EnsureTargets(main->targetTexture ? main->targetTexture->width() : Engine::Screen::width(),
                main->targetTexture ? main->targetTexture->height() : Engine::Screen::height());

  // 1. The outline camera sees what the main camera sees, only the outline layer, on black.
  Engine::Camera& oc = *outline;
  oc.transform()->SetPositionAndRotation(main->transform()->position(), main->transform()->rotation());
  oc.orthographic = main->orthographic;
  oc.orthographicSize = main->orthographicSize;
  oc.fieldOfView = main->fieldOfView;
  oc.nearClipPlane = main->nearClipPlane;
  oc.farClipPlane = main->farClipPlane;
  oc.rect = main->rect;
  oc.clearFlags = Engine::CameraClearFlags::SolidColor;
  oc.backgroundColor = Engine::Color(0, 0, 0, 0);
  oc.cullingMask = Layer::Mask(Layer::Outline);
  oc.targetTexture = mask_;

  // 2. The mask: the outline layer in plain white (the camera clears it first). Drawn before the
  // frame, so the frame and the ring over it go to the screen in one piece.
  rs->RenderCameraWithShader(oc, _DrawSimple);
  maskReady_ = true;
}

void OutlinePostEffect::OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                                      const Engine::RenderTexture* destination) {
  // Drawn over the output, the frame is there already; handed a source, it is copied first.
  if (source) Engine::Graphics::Blit(source, destination);
  if (!maskReady_ && mainCamera_.Get()) OnBeforeDraw(*mainCamera_.Get());
  if (!maskReady_) return;
  maskReady_ = false;
  const int width = destination ? destination->width() : Engine::Screen::width();
  const int height = destination ? destination->height() : Engine::Screen::height();

  // 3-4. The ring over the frame, the mask blurred as it is read: taps w / 2 mask texels apart
  // (the mask's texels are two screen pixels wide), w = the line width in screen pixels scaled by
  // the density. Only the outlined objects' box, grown by what the blur reaches, is drawn.
  const float w = _LineWidth * Density();
  const float reach = 2.0f * w + 4.0f;  // screen pixels: the taps' reach, plus bilinear slack
  const Engine::Rect ring = Grow(box_, reach / float(width), reach / float(height));
  material_->SetVector("_BlurDirection", Engine::Vector4(w * 0.5f, w * 0.5f, 0, 0));
  Engine::Shader::SetGlobalColor("_OutlineColor", _OutlineColor);
  Engine::Graphics::Blit(mask_, destination, *material_, 0, ring);
  // 5. The mask is cleared by its next use, so nothing of this frame carries over.
}

}  // namespace Frostline::App::Effect

FL_TYPE(Frostline::App::Effect::OutlinePostEffect)
