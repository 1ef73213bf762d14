#include "game/core/motion/MirrorReflection.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Frostline::Utility {

namespace {

Engine::RenderSystem* Renderer() {
  Engine::World* w = Engine::World::Current();
  return w ? w->GetSystem<Engine::RenderSystem>() : nullptr;
}

}  // namespace

Engine::Matrix4x4 MirrorReflection::ReflectionMatrix(const Engine::Vector3& n, float d) {
  Engine::Matrix4x4 m(1.0f);  // column-major: m[column][row]
  m[0][0] = 1 - 2 * n.x * n.x;
  m[1][0] = -2 * n.x * n.y;
  m[2][0] = -2 * n.x * n.z;
  m[3][0] = -2 * d * n.x;
  m[0][1] = -2 * n.y * n.x;
  m[1][1] = 1 - 2 * n.y * n.y;
  m[2][1] = -2 * n.y * n.z;
  m[3][1] = -2 * d * n.y;
  m[0][2] = -2 * n.z * n.x;
  m[1][2] = -2 * n.z * n.y;
  m[2][2] = 1 - 2 * n.z * n.z;
  m[3][2] = -2 * d * n.z;
  return m;
}

void MirrorReflection::OnEnable() {
  if (Engine::RenderSystem* rs = Renderer()) rs->AddPreRender(*this);
}

void MirrorReflection::OnDisable() {
  if (Engine::RenderSystem* rs = Renderer()) rs->RemovePreRender(*this);
  Withdraw();
}

void MirrorReflection::OnDestroy() {
  if (Engine::Camera* c = camera_.Get()) Engine::GameObject::Destroy(c->gameObject());
  camera_.Reset();
  Withdraw();
  texture_.reset();
}

void MirrorReflection::Withdraw() {
  if (!published_) return;
  Engine::Shader::SetGlobalTexture(kTextureName, nullptr);
  published_ = false;
}

void MirrorReflection::OnPreRender(Engine::RenderSystem& renderer) {
  if (!Engine::QualitySettings::reflections()) {
    Withdraw();
    return;
  }
  if (insideRendering_) return;
  Engine::Camera* main = Engine::Camera::main();
  const Engine::Vector3 pos = transform()->position();
  const Engine::Vector3 normal = glm::normalize(transform()->up());
  const float d = -glm::dot(normal, pos);
  // Seen from below, the mirror shows nothing.
  if (!main || main == camera_.Get() || glm::dot(normal, main->transform()->position()) + d <= 0.0f) {
    Withdraw();
    return;
  }
  if (!texture_) {
    const int size = std::max(_TextureSize, 16);
    texture_ = std::make_shared<Engine::RenderTexture>(size, size, true);
  }
  if (!camera_.Get()) {
    auto* go = Engine::GameObject::Create("MirrorReflectionCamera");
    camera_.Reset(go->AddComponent<Engine::Camera>());
    camera_->SetEnabled(false);  // drawn here only, not with the frame's cameras
  }
  insideRendering_ = true;
  Engine::Camera& rc = *camera_;
  rc.orthographic = main->orthographic;
  rc.orthographicSize = main->orthographicSize;
  rc.fieldOfView = main->fieldOfView;
  rc.nearClipPlane = main->nearClipPlane;
  rc.farClipPlane = _MaxDistance > 0.0f ? std::min(main->farClipPlane, _MaxDistance) : main->farClipPlane;
  rc.clearFlags = Engine::CameraClearFlags::SolidColor;
  rc.backgroundColor = Engine::Color(0, 0, 0, 0);  // alpha 0 where nothing is reflected
  rc.cullingMask = _ReflectLayers.value;
  rc.targetTexture = texture_;

  // The reflected view: the main camera looking at the world mirrored in the plane. Its eye (for
  // lighting) is the camera's mirror image below the plane.
  const Engine::Matrix4x4 reflection = ReflectionMatrix(normal, d);
  const Engine::Vector3 eye = Engine::Vector3(reflection * Engine::Vector4(main->transform()->position(), 1.0f));
  rc.transform()->SetPosition(eye);
  const Engine::Matrix4x4 view = main->worldToCameraMatrix() * reflection;
  rc.SetWorldToCameraMatrix(view);

  // Near plane on the mirror (raised by the offset), facing up into camera space: nothing below
  // it is drawn. The picture keeps the main camera's projection, so the ice samples it at its own
  // screen position whatever the texture's shape.
  const Engine::Vector3 onPlane = pos + normal * _ClipPlaneOffset;
  const Engine::Vector3 cNormal = glm::normalize(Engine::Vector3(view * Engine::Vector4(normal, 0.0f)));
  const Engine::Vector3 cPos = Engine::Vector3(view * Engine::Vector4(onPlane, 1.0f));
  rc.SetProjectionMatrix(main->projectionMatrix());
  rc.SetProjectionMatrix(rc.CalculateObliqueMatrix(Engine::Vector4(cNormal, -glm::dot(cPos, cNormal))));
  // The oblique far plane lies far off whatever the reach, so renderers are culled against the
  // main camera's projection cut at the reach (its aspect, not the texture's).
  if (rc.farClipPlane == main->farClipPlane) {
    rc.ResetCullingMatrix();
  } else if (main->orthographic) {
    const float h = main->orthographicSize, w = h * main->aspect();
    rc.SetCullingMatrix(glm::ortho(-w, w, -h, h, rc.nearClipPlane, rc.farClipPlane) * view);
  } else {
    rc.SetCullingMatrix(
        glm::perspective(main->fieldOfView * Engine::kDeg2Rad, main->aspect(), rc.nearClipPlane, rc.farClipPlane) *
        view);
  }

  // Nothing samples the texture while it is drawn into (the ice itself is not reflected). The
  // mirrored view turns triangles over: the render system inverts culling for it.
  Withdraw();
  renderer.RenderCamera(rc);
  Engine::Shader::SetGlobalTexture(kTextureName, texture_);
  published_ = true;
  insideRendering_ = false;
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::MirrorReflection)
