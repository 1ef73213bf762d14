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
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (mask_ && mask_->width() == width && mask_->height() == height) return;
  mask_ = std::make_shared<Engine::RenderTexture>(width, height, true);
  blur_ = std::make_shared<Engine::RenderTexture>(width, height, false);
}

bool OutlinePostEffect::WantsImage(const Engine::Camera& camera) {
  auto* rs = Engine::World::Current() ? Engine::World::Current()->GetSystem<Engine::RenderSystem>() : nullptr;
  if (!rs || !mainCamera_.Get() || !outlineCamera_.Get() || !material_ || !_DrawSimple) return false;
  // The mask camera culls by the same frustum, so with nothing on the layer in view the mask would
  // be empty and the frame would only be copied through.
  return rs->AnyVisible(camera, Layer::Mask(Layer::Outline));
}

void OutlinePostEffect::OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                                      const Engine::RenderTexture* destination) {
  auto* rs = Engine::World::Current() ? Engine::World::Current()->GetSystem<Engine::RenderSystem>() : nullptr;
  Engine::Camera* main = mainCamera_.Get();
  Engine::Camera* outline = outlineCamera_.Get();
  if (!rs || !main || !outline || !material_ || !_DrawSimple) {
    // Nothing to add: the frame goes through unchanged.
    Engine::Graphics::Blit(source, destination);
    return;
  }
  EnsureTargets(source->width(), source->height());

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

  // 2. The mask: the outline layer in plain white (the camera clears it first).
  rs->RenderCameraWithShader(oc, _DrawSimple);

  // 3. Blur across, then along, in screen pixels scaled by the density.
  const float w = _LineWidth * Density();
  material_->SetVector("_BlurDirection", Engine::Vector4(0, w, 0, 0));
  Engine::Graphics::Blit(mask_, blur_.get(), *material_, 0);
  material_->SetVector("_BlurDirection", Engine::Vector4(w, 0, 0, 0));
  Engine::Graphics::Blit(blur_, mask_.get(), *material_, 0);

  // 4. The frame, then the outline over it.
  Engine::Shader::SetGlobalColor("_OutlineColor", _OutlineColor);
  Engine::Graphics::Blit(source, destination);
  Engine::Graphics::Blit(mask_, destination, *material_, 1);
  // 5. Both targets are cleared by their next use, so nothing of this frame carries over.
}

}  // namespace Frostline::App::Effect

FL_TYPE(Frostline::App::Effect::OutlinePostEffect)
