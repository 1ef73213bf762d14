// The outline post-effect's price at 640 x 1136 on the GL backend: the same scene of 200 lit
// spheres, 20 of them (a column) on the outline layer, drawn plainly and through the effect (the
// half-size mask camera before the frame, the ring over it within the column's box).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "OffscreenHost.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "game/core/effects/OutlinePostEffect.h"

using namespace Engine;

namespace {

// Argument 0 times the plain scene and argument 1 the same scene with the effect on the camera, so
// subtracting the two gives the effect's price. The host must open before the world is built,
// since the world is installed on it; if it cannot, the run ends as skipped. After a few untimed
// frames the shared frame loop does the timing and fills in the counters.
void BM_RenderWithOutline(benchmark::State& state) {
  ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  Host host;
  if (!FrostlineBench::OpenOffscreenHost(host, state)) return;
  {
    // Declared after the host, so the world is torn down first, while the host it was installed on
    // still exists.
    World world;
    host.Install(world);
    auto* camGo = GameObject::Create("Camera");
    // The camera stays off until the effect has both of its shaders.
    camGo->SetActive(false);
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    camGo->transform()->SetPosition({0, 0, -20});
    if (state.range(0)) {
      auto* fx = camGo->AddComponent<Frostline::App::Effect::OutlinePostEffect>();
      fx->_PostOutline = Shader::Find("Shaders/PostOutline");
      fx->_DrawSimple = Shader::Find("Shaders/DrawSimple");
    }
    camGo->SetActive(true);
    GameObject::Create("Light")->AddComponent<Light>()->transform()->SetEulerAngles({40, -30, 0});
    // One mesh and one material serve all the spheres.
    auto mesh = ProceduralMesh::Sphere(0.5f, 12, 9);
    auto material = Material::Create("Shaders/Lit");
    const int outline = LayerMask::NameToLayer("Outline");
    // Ten columns by twenty rows: x runs from -6 to 4.8 and y from -10 to 9. Column 0, at x = -6,
    // goes on the outline layer.
    for (int i = 0; i < 200; ++i) {
      auto* go = GameObject::Create("Mesh");
      go->AddComponent<MeshFilter>()->SetMesh(mesh);
      go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
      go->transform()->SetPosition({float(i % 10) * 1.2f - 6.0f, float(i / 10) * 1.0f - 10.0f, 0});
      if (i % 10 == 0) go->SetLayer(outline);
    }
    // Keeps first-use work out of the timed frames.
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
    FrostlineBench::RunRenderedFrames(state, world, host);
  }
}
BENCHMARK(BM_RenderWithOutline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
