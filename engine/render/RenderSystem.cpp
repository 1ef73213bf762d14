#include "engine/render/RenderSystem.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/IPreRender.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Engine {

namespace {

// Sphere against the six clip planes of `viewProj`.
bool InFrustum(const Matrix4x4& vp, const Vector3& c, float r) {
  const glm::mat4 m = glm::transpose(vp);
  const Vector4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const auto& p : planes) {
    const float len = glm::length(Vector3(p));
    if (glm::dot(Vector3(p), c) + p.w < -r * len) return false;
  }
  return true;
}

// The mesh's coarse version where the two differ by under half a pixel: `depth` is the view
// distance of the bounds' centre, `radius` theirs in world units, `scale` the model's largest.
const Mesh* Detailed(const Mesh* mesh, const Matrix4x4& proj, float viewportHeight, float depth, float radius,
                     float scale) {
  if (!mesh->coarse) return mesh;
  // Pixels per world unit where the mesh comes nearest (a perspective projection has -1 at [2][3]).
  float perUnit = std::abs(proj[1][1]) * viewportHeight * 0.5f;
  if (proj[2][3] != 0.0f) {
    const float nearest = depth - radius;
    if (nearest <= 1e-3f) return mesh;
    perUnit /= nearest;
  }
  return mesh->coarseError * scale * perUnit < 0.5f ? mesh->coarse.get() : mesh;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : System(kOrder), backend_(std::move(backend)), uiGraphics_(overlay_, !backend_->isNull()) {}

bool RenderSystem::Draws(const World* world) {
  const auto* rs = world ? world->GetSystem<RenderSystem>() : nullptr;
  return rs && !rs->isNull();
}

void RenderSystem::OnRender() {
  if (backend_->isNull()) return;
  backend_->drawCalls = 0;
  backend_->triangles = 0;
  backend_->BeginFrame(Screen::width(), Screen::height());
  frameBegun_ = true;
  cameras_ = Camera::allCameras();
  // Effect targets of cameras that are gone.
  std::erase_if(effectTargets_, [this](const auto& e) {
    return std::find(cameras_.begin(), cameras_.end(), e.first) == cameras_.end();
  });
  // By depth, equal depths in registration order (an insertion sort: few cameras, no allocation).
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  if (cameras_.empty()) {
    // Nothing looks at the world: still clear, so the overlay draws over a defined picture.
    backend_->BeginPass(nullptr, {0, 0, float(Screen::width()), float(Screen::height())},
                        CameraClearFlags::SolidColor, Color::Black());
  }
  // By index: a hook may add or remove hooks while it runs.
  for (size_t i = 0; i < preRenders_.size(); ++i) preRenders_[i]->OnPreRender(*this);
  for (Camera* c : cameras_) RenderCamera(*c);
}

void RenderSystem::AddPreRender(IPreRender& hook) {
  if (std::find(preRenders_.begin(), preRenders_.end(), &hook) == preRenders_.end()) preRenders_.push_back(&hook);
}

void RenderSystem::RemovePreRender(IPreRender& hook) { std::erase(preRenders_, &hook); }

void RenderSystem::OnPresent() {
  if (!backend_->isNull()) {
    if (!frameBegun_) backend_->BeginFrame(Screen::width(), Screen::height());
    backend_->DrawOverlay(overlay_, Screen::width(), Screen::height());
  }
  frameBegun_ = false;
  overlay_.Clear();
}

void RenderSystem::EnsureFrame() {
  if (frameBegun_) return;
  backend_->BeginFrame(Screen::width(), Screen::height());
  frameBegun_ = true;
}

void RenderSystem::RenderCamera(Camera& cam) {
  if (backend_->isNull() || !cam.gameObject()) return;
  EnsureFrame();
  // One effect per camera, looked up without building a list (this runs every frame).
  IImageEffect* effect = cam.gameObject()->GetComponent<IImageEffect>();
  if (auto* b = dynamic_cast<Behaviour*>(effect); b && !b->isActiveAndEnabled()) effect = nullptr;
  if (effect && !effect->WantsImage(cam)) effect = nullptr;
  if (!effect || effect->DrawsOver()) {
    if (effect) effect->OnBeforeDraw(cam);
    DrawCamera(cam, cam.targetTexture.get(), nullptr);
    if (effect) effect->OnRenderImage(nullptr, cam.targetTexture.get());
    return;
  }
  // The camera draws into a texture of its output's size, which the effect then fills the output from.
  const int w = cam.targetTexture ? cam.targetTexture->width() : Screen::width();
  const int h = cam.targetTexture ? cam.targetTexture->height() : Screen::height();
  std::shared_ptr<RenderTexture>& rt = effectTargets_[&cam];
  if (!rt || rt->width() != w || rt->height() != h) rt = std::make_shared<RenderTexture>(w, h, true);
  DrawCamera(cam, rt.get(), nullptr);
  effect->OnRenderImage(rt, cam.targetTexture.get());
}

void RenderSystem::RenderCameraWithShader(Camera& cam, const std::shared_ptr<Shader>& shader) {
  if (backend_->isNull() || !cam.gameObject() || !shader) return;
  EnsureFrame();
  std::shared_ptr<Material>& m = replacements_[shader.get()];
  if (!m) m = std::make_shared<Material>(shader);
  DrawCamera(cam, cam.targetTexture.get(), m.get());
}

template <typename Visit>
bool RenderSystem::ForEachVisible(const Camera& cam, uint32_t layerMask, const Visit& visit) {
  if (backend_->isNull()) return false;
  const Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  bool any = false;
  // Visit returns true once it needs no more renderers.
  auto check = [&](const Bounds& b, const Matrix4x4& model) {
    const Vector3 centre = Vector3(model * Vector4(b.center, 1.0f));
    const float scale = std::max(
        {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    if (!InFrustum(viewProj, centre, glm::length(b.extents) * scale + 1e-3f)) return false;
    any = true;
    return visit(viewProj, b, model);
  };
  for (const StaticBatcher::Batch& b : batcher_.batches())
    if (b.id != 0 && (layerMask & (1u << (b.layer & 31))) && check(b.mesh->bounds(), Matrix4x4(1.0f))) return true;
  for (Renderer* r : Renderer::all()) {
    GameObject* go = r->gameObject();
    if (!go || !(layerMask & (1u << (go->layer() & 31))) || batcher_.Batched(*r)) continue;
    Matrix4x4 model(1.0f);
    const Mesh* mesh = r->PrepareMesh(cam, model);
    if (mesh && !mesh->indices.empty() && check(mesh->bounds(), model)) return true;
  }
  return any;
}

bool RenderSystem::AnyVisible(const Camera& cam, uint32_t layerMask) {
  return ForEachVisible(cam, layerMask, [](const Matrix4x4&, const Bounds&, const Matrix4x4&) { return true; });
}

bool RenderSystem::VisibleBox(const Camera& cam, uint32_t layerMask, Rect& box) {
  float x0 = 1, y0 = 1, x1 = -1, y1 = -1;  // normalized device coordinates
  const bool any = ForEachVisible(cam, layerMask, [&](const Matrix4x4& viewProj, const Bounds& b, const Matrix4x4& model) {
    for (int i = 0; i < 8; ++i) {
      const Vector3 corner = b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x,
                                                i & 2 ? b.extents.y : -b.extents.y,
                                                i & 4 ? b.extents.z : -b.extents.z);
      const Vector4 clip = viewProj * (model * Vector4(corner, 1.0f));
      if (clip.w <= 1e-4f) {
        // Reaches behind the camera: its projection is unbounded.
        x0 = y0 = -1;
        x1 = y1 = 1;
        return true;
      }
      x0 = std::min(x0, clip.x / clip.w);
      x1 = std::max(x1, clip.x / clip.w);
      y0 = std::min(y0, clip.y / clip.w);
      y1 = std::max(y1, clip.y / clip.w);
    }
    return false;
  });
  if (!any) return false;
  x0 = std::clamp(x0, -1.0f, 1.0f) * 0.5f + 0.5f;
  x1 = std::clamp(x1, -1.0f, 1.0f) * 0.5f + 0.5f;
  y0 = std::clamp(y0, -1.0f, 1.0f) * 0.5f + 0.5f;
  y1 = std::clamp(y1, -1.0f, 1.0f) * 0.5f + 0.5f;
  // From the camera's viewport to its whole output.
  box = {cam.rect.x + x0 * cam.rect.width, cam.rect.y + y0 * cam.rect.height, (x1 - x0) * cam.rect.width,
         (y1 - y0) * cam.rect.height};
  return true;
}

void RenderSystem::Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination,
                        const Material& material, int pass) {
  Blit(source, destination, material, pass, Rect{0, 0, 1, 1});
}

void RenderSystem::Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination,
                        const Material& material, int pass, const Rect& region) {
  if (backend_->isNull() || !material.shader()) return;
  EnsureFrame();
  if (!blitQuad_) blitQuad_ = ProceduralMesh::Quad(Vector2(2.0f));
  const float w = float(destination ? destination->width() : Screen::width());
  const float h = float(destination ? destination->height() : Screen::height());
  // Whole pixels, so the cleared and the drawn part are the same.
  const float x0 = std::floor(std::clamp(region.x, 0.0f, 1.0f) * w);
  const float y0 = std::floor(std::clamp(region.y, 0.0f, 1.0f) * h);
  const float x1 = std::ceil(std::clamp(region.x + region.width, 0.0f, 1.0f) * w);
  const float y1 = std::ceil(std::clamp(region.y + region.height, 0.0f, 1.0f) * h);
  if (x1 <= x0 || y1 <= y0) return;
  const Mesh* quad = blitQuad_.get();
  if (x0 > 0 || y0 > 0 || x1 < w || y1 < h) {
    // The viewport is the region, so the quad still spans it; its UVs pick the same part of the source.
    if (!regionQuad_) regionQuad_ = ProceduralMesh::Quad(Vector2(2.0f));
    const float u0 = x0 / w, v0 = y0 / h, u1 = x1 / w, v1 = y1 / h;
    for (size_t i = 0; i < regionQuad_->uv.size(); ++i) {
      const Vector2& full = blitQuad_->uv[i];
      regionQuad_->uv[i] = Vector2(u0 + full.x * (u1 - u0), v0 + full.y * (v1 - v0));
    }
    regionQuad_->MarkDirty();
    quad = regionQuad_.get();
  }
  backend_->BeginPass(destination, {x0, y0, x1 - x0, y1 - y0},
                      destination ? CameraClearFlags::SolidColor : CameraClearFlags::Nothing, Color(0, 0, 0, 0));
  // The block keeps its entries and the names are made once: a long name built or copied per
  // call would allocate in every blit.
  static const std::string kMainTex = "_MainTex", kTexelSize = "_MainTex_TexelSize", kPass = "_Pass";
  blitBlock_.SetTexture(kMainTex, source);  // none: the material's or the shader's default
  if (source) {
    blitBlock_.SetVector(kTexelSize, Vector4(1.0f / float(source->width()),
                                                       1.0f / float(source->height()),
                                                       float(source->width()), float(source->height())));
  }
  blitBlock_.SetFloat(kPass, float(pass));
  backend_->Draw({quad, 0, &material, &blitBlock_, Matrix4x4(1.0f)}, PassState{});
}

void RenderSystem::DrawCamera(Camera& cam, const RenderTexture* target, const Material* replacement) {
  PassState pass;
  pass.view = cam.worldToCameraMatrix();
  pass.projection = cam.projectionMatrix();
  pass.cameraPosition = cam.transform()->position();
  if (Light* light = Light::main()) {
    pass.lightDirection = -light->transform()->forward();
    pass.lightColor = light->color * light->intensity;
  }
  pass.ambient = RenderSettings::ambientLight();
  // An ordinary view flips Z (engine space is left-handed, GL's eye space right-handed); one that
  // does not is mirrored, and its triangles wind the other way round.
  pass.invertCulling = glm::determinant(glm::mat3(pass.view)) > 0.0f;
  const Rect viewport = cam.pixelRect();
  const float viewportHeight = viewport.height;
  backend_->BeginPass(target, viewport, cam.clearFlags, cam.backgroundColor);

  const Matrix4x4 viewProj = cam.cullingMatrix();
  opaque_.clear();
  transparent_.clear();
  if (staticBatching)
    batcher_.Update();
  else
    batcher_.Clear();
  auto visible = [&](const Bounds& b, const Matrix4x4& model, float& depth) {
    const Vector3 centre = Vector3(model * Vector4(b.center, 1.0f));
    const float scale = std::max(
        {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    if (!InFrustum(viewProj, centre, glm::length(b.extents) * scale + 1e-3f)) return false;
    depth = -(pass.view * Vector4(centre, 1.0f)).z;
    return true;
  };
  for (const StaticBatcher::Batch& b : batcher_.batches()) {
    float depth = 0.0f;
    if (b.id == 0 || !(cam.cullingMask & (1u << (b.layer & 31))) || !visible(b.mesh->bounds(), Matrix4x4(1.0f), depth))
      continue;
    Queue({b.mesh.get(), 0, replacement ? replacement : b.material, nullptr, Matrix4x4(1.0f)}, b.order, depth);
  }
  for (Renderer* r : Renderer::all()) {
    GameObject* go = r->gameObject();
    if (!go || !(cam.cullingMask & (1u << (go->layer() & 31))) || batcher_.Batched(*r)) continue;
    Matrix4x4 model(1.0f);
    const Mesh* mesh = r->PrepareMesh(cam, model);
    if (!mesh || mesh->indices.empty()) continue;
    float depth = 0.0f;
    if (!visible(mesh->bounds(), model, depth)) continue;
    if (mesh->coarse) {
      const float scale = std::max(
          {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
      mesh = Detailed(mesh, pass.projection, viewportHeight, depth, glm::length(mesh->bounds().extents) * scale,
                      scale);
    }
    // Sorting layer above sorting order: layers are far apart, orders stay within one.
    const int order = r->sortingLayerName == "Default"
                          ? r->sortingOrder
                          : SortingLayers::ValueOf(r->sortingLayerName) * (1 << 20) + r->sortingOrder;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      const Material* mat =
          r->sharedMaterials.empty()
              ? nullptr
              : r->sharedMaterials[std::min<size_t>(size_t(s), r->sharedMaterials.size() - 1)].get();
      if (!mat || !mat->shader()) continue;
      const MaterialPropertyBlock* block = &r->propertyBlock();
      if (replacement) {
        mat = replacement;
        block = nullptr;
      }
      Queue({mesh, s, mat, block, model}, order, depth);
    }
  }
  // Opaque: by queue, then near to far whatever the shader, so hidden pixels fail the depth test
  // before they are shaded (the skater, drawn last among the opaque, hid shaded snow).
  std::sort(opaque_.begin(), opaque_.end(), [](const Queued& a, const Queued& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
    return a.seq < b.seq;
  });
  // Transparent: by queue, then sorting order, then far to near.
  std::sort(transparent_.begin(), transparent_.end(), [](const Queued& a, const Queued& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.seq < b.seq;
  });
  for (const auto& q : opaque_) backend_->Draw(q.item, pass);
  for (const auto& q : transparent_) backend_->Draw(q.item, pass);
}

void RenderSystem::Queue(const DrawItem& item, int order, float depth) {
  if (!item.material->shader()) return;
  auto& list = item.material->renderQueue() >= RenderQueue::Transparent ? transparent_ : opaque_;
  list.push_back({item, item.material->renderQueue(), order, depth, item.material->shader().get(), uint32_t(list.size())});
}

bool RenderSystem::ReadPixels(const RenderTexture* target, int& w, int& h, std::vector<uint8_t>& rgba) {
  w = target ? target->width() : Screen::width();
  h = target ? target->height() : Screen::height();
  rgba.resize(static_cast<size_t>(w) * h * 4);
  return backend_->ReadPixels(target, 0, 0, w, h, rgba.data());
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (!ReadPixels(nullptr, w, h, px)) {
    Log::Error("screenshot: nothing to read (no renderer)");
    return false;
  }
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the screen has no meaningful alpha
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
    Log::Error("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace Engine
