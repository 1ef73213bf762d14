// What a screenful of pixels costs the rasteriser with each shipped shader at the reference
// 640 x 1136 (Mesa's llvmpipe here; LP_NUM_THREADS sets its threads): eight full-screen layers a
// frame, all passing the depth test, so the figure is fragment work and blending alone. `ms_per_layer`
// is the frame's time over the eight layers, after the time of a frame that only clears; a stage's
// fragment cost is roughly each shader's share of the screen (`GL_SAMPLES_PASSED`) times this.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "OffscreenHost.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {

constexpr int kLayers = 8;

enum class Fill { Clear, Lit, LitTextured, LitRim, Unlit, VertexColorOpaque, OverlayFill, OverlayTexture, LitHidden };
constexpr const char* kFillNames[] = {"clear only", "Lit",       "Lit textured",   "Lit with rim",
                                      "Unlit",      "VertexColorOpaque", "overlay fill", "overlay texture",
                                      "Lit hidden"};

// Draws the overlay layers each frame (the list is cleared after it is presented).
class OverlayLayers : public Behaviour {
 public:
  std::shared_ptr<Texture> texture;
  void OnGUI() override {
    for (int i = 0; i < kLayers; ++i)
      Draw2D::Get().DrawTexture(texture, {0, 0, 640, 1136}, Color(0.9f, 0.95f, 1.0f, 0.5f));
  }
};

double FrameSeconds(World& world, Host& host, int frames) {
  auto& rs = *world.GetSystem<RenderSystem>();
  rs.backend().Finish();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    world.Frame(1.0 / 60.0);
    rs.backend().Flush();
    host.Present();
  }
  rs.backend().Finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_FillScreenLayers(benchmark::State& state) {
  const auto fill = static_cast<Fill>(state.range(0));
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  Host host;
  if (!FrostlineBench::OpenOffscreenHost(host, state)) return;
  {
    World world;
    host.Install(world);
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->transform()->SetPosition({0, 0, -10});
    GameObject::Create("Light")->AddComponent<Light>()->transform()->SetEulerAngles({40, -30, 0});
    const auto texture = Texture::Find("Assets/Textures/UI/Panel.png");
    if (fill == Fill::OverlayFill || fill == Fill::OverlayTexture) {
      auto* layers = GameObject::Create("Overlay")->AddComponent<OverlayLayers>();
      if (fill == Fill::OverlayTexture) layers->texture = texture;
    } else if (fill != Fill::Clear) {
      const char* shader = fill == Fill::Unlit                ? "Shaders/Unlit"
                           : fill == Fill::VertexColorOpaque ? "Shaders/VertexColorOpaque"
                                                             : "Shaders/Lit";
      auto material = Material::Create(shader);
      material->SetColor(Color(0.9f, 0.95f, 1.0f));
      if (fill == Fill::LitTextured) material->SetMainTexture(texture);
      if (fill == Fill::LitRim) material->SetColor("_RimColor", Color(0.3f, 0.2f, 0.4f));
      // A gently curved quad, so the lighting varies over it as on the snowfield.
      auto mesh = ProceduralMesh::Quad(Vector2(40.0f), 8);
      for (size_t i = 0; i < mesh->normals.size(); ++i)
        mesh->normals[i] = glm::normalize(Vector3(mesh->vertices[i].x * 0.02f, mesh->vertices[i].y * 0.02f, -1.0f));
      mesh->MarkDirty();
      for (int i = 0; i < kLayers; ++i) {
        auto* go = GameObject::Create("Layer");
        go->AddComponent<MeshFilter>()->SetMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        if (fill == Fill::LitHidden) go->transform()->SetPosition({0, 0, 1});
      }
      // Hidden: an unlit layer in front of them all, drawn first, so every lit pixel fails the
      // depth test (what a pixel costs that is rasterised but never shaded).
      if (fill == Fill::LitHidden) {
        auto* front = GameObject::Create("Front");
        front->AddComponent<MeshFilter>()->SetMesh(mesh);
        front->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Shaders/Unlit"));
      }
    }
    for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
    for (auto _ : state) {
      const double t = FrameSeconds(world, host, 20);
      state.SetIterationTime(t);
    }
    state.SetLabel(kFillNames[state.range(0)]);
    state.counters["draws"] = world.GetSystem<RenderSystem>()->drawCalls();
    FrostlineBench::CountRasteriserThreads(state);
  }
}
BENCHMARK(BM_FillScreenLayers)
    ->ArgName("fill")
    ->DenseRange(0, 8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
