// Frame cost of the renderer at the reference 640 x 1136: lit meshes on the GL backend (Mesa's
// llvmpipe here; LP_NUM_THREADS sets its rasteriser threads) and the null renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "AllocationCounter.h"
#include "OffscreenHost.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSystem.h"

using namespace Engine;

namespace {

// `count` lit spheres of ~200 triangles spread over the view, sharing one mesh and material.
void BuildScene(int count) {
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->transform()->SetPosition({0, 0, -20});
  GameObject::Create("Light")->AddComponent<Light>()->transform()->SetEulerAngles({40, -30, 0});
  auto mesh = ProceduralMesh::Sphere(0.5f, 12, 9);  // 216 triangles
  auto material = Material::Create("Shaders/Lit");
  material->SetColor(Color(0.9f, 0.4f, 0.3f));
  // 0.56 is about 640 / 1136, so the grid follows the shape of the view: 200 spheres make 10
  // columns and 20 rows, 1000 make 23 and 44. The minimum of 1 keeps the divisions below valid for
  // very small counts.
  const int cols = std::max(1, int(std::sqrt(count * 0.56f)));
  for (int i = 0; i < count; ++i) {
    auto* go = GameObject::Create("Mesh");
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // Both fractions start at -0.5 and stay below 0.5; the row count is rounded up so that a
    // part-filled last row still fits. With 200 spheres the last one is at x = 4.8, y = 9.
    const float x = float(i % cols) / float(cols) - 0.5f,
                y = float(i / cols) / float((count + cols - 1) / cols) - 0.5f;
    // Depth cycles through seven layers, from 0 to 1.8.
    go->transform()->SetPosition({x * 12.0f, y * 20.0f, float(i % 7) * 0.3f});
  }
}

void BM_RenderLitMeshes(benchmark::State& state) {
  Host host;
  if (!FrostlineBench::OpenOffscreenHost(host, state)) return;
  {
    World world;
    host.Install(world);
    BuildScene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
    FrostlineBench::RunRenderedFrames(state, world, host);
  }
}
// Wall time is used because the rasteriser works on threads of its own, which the calling thread's
// CPU time would leave out.
BENCHMARK(BM_RenderLitMeshes)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// No host is opened: the render system is added straight to the world, so this run needs no GL
// context and measures the engine's side of a frame.
void BM_NullRendererFrame(benchmark::State& state) {
  World world;
  world.AddSystem<RenderSystem>();
  BuildScene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
  // Read after the warm-up frames, so that building the scene and its first frames do not count.
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(FrostlineBench::AllocationCount() - before) / double(frames);
}
BENCHMARK(BM_NullRendererFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
