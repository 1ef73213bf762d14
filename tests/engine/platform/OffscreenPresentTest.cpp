// Off-screen presents must bound the frames the driver has queued: an off-screen swap is a no-op, and
// a software rasteriser that is slower than the submitting thread otherwise keeps every unrendered
// frame's commands and vertex copies alive, so memory grows with the frame count.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <memory>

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

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer runtime's heap figure
#endif

namespace {

// Bytes the process has on the heap now, whoever allocated them (the driver's threads too).
size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

TEST(OffscreenPresentTest, HeapStaysFlatAsRenderedFramesAccumulate) {
  Engine::ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  Engine::Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  const int savedWidth = Engine::Screen::width(), savedHeight = Engine::Screen::height();
  const bool savedHeadless = Engine::Application::isHeadless();
  {
    Engine::Host host;
    Engine::HostOptions o;
    o.headless = true;
    o.render = true;
    o.width = 640;
    o.height = 1136;
    if (!host.Open(o)) GTEST_SKIP() << "no OpenGL context could be created: " << host.error();
    Engine::World world;
    host.Install(world);
    auto* cam = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    cam->transform()->SetPosition(Engine::Vector3(0, 0, -6));
    Engine::GameObject::Create("Light")->AddComponent<Engine::Light>();
    // Many draws that each cover the whole screen (as a stage's ground, road and sky do), each its own
    // material so nothing merges them: slow to rasterise and quick to submit, so frames queue up at
    // once when nothing holds the submitting thread back.
    auto quad = Engine::ProceduralMesh::Quad(Engine::Vector2(40.0f, 40.0f));
    for (int i = 0; i < 120; ++i) {
      auto* go = Engine::GameObject::Create("Layer");
      go->AddComponent<Engine::MeshFilter>()->SetMesh(quad);
      auto* r = go->AddComponent<Engine::MeshRenderer>();
      r->SetSharedMaterial(Engine::Material::Create("Shaders/Lit"));
      r->material()->SetColor(Engine::Color(float(i % 7) / 7.0f, 0.5f, 0.5f, 1.0f));
      go->transform()->SetPosition(Engine::Vector3(0, 0, 2.0f + float(i) * 0.05f));
    }
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        world.Frame(1.0 / 60.0);
        host.Present();
      }
    };
    frames(10);
    const size_t warm = HeapBytes();
    frames(20);
    const size_t later = HeapBytes();
    frames(40);
    const size_t latest = HeapBytes();
    // A frame or two in flight costs a few MB; an unbounded queue grows by several MB a frame.
    constexpr size_t kSlack = 24u << 20;
    EXPECT_LT(later, warm + kSlack) << "MB after 10 frames: " << (warm >> 20) << ", after 30: " << (later >> 20);
    EXPECT_LT(latest, warm + kSlack) << "MB after 10 frames: " << (warm >> 20) << ", after 70: " << (latest >> 20);
  }
  Engine::Screen::SetSize(savedWidth, savedHeight);
  Engine::Application::SetHeadless(savedHeadless);
}

}  // namespace
