#pragma once
// A world drawn by the GL backend into an off-screen surface (SDL's offscreen driver with Mesa
// EGL, no display server). Skips the test when no GL context can be made at all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace FrostlineTest {

class OffscreenRenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 96;

  void SetUp() override {
    Engine::ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
    Engine::Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
    // The host sets process-wide screen facts; put them back for the tests that follow.
    savedWidth_ = Engine::Screen::width();
    savedHeight_ = Engine::Screen::height();
    savedHeadless_ = Engine::Application::isHeadless();
    host_ = std::make_unique<Engine::Host>();
    Engine::HostOptions o;
    o.headless = true;
    o.render = true;
    o.width = kWidth;
    o.height = kHeight;
    if (!host_->Open(o)) GTEST_SKIP() << "no OpenGL context could be created: " << host_->error();
    world_ = std::make_unique<Engine::World>();
    host_->Install(*world_);
    renderer_ = world_->GetSystem<Engine::RenderSystem>();
  }
  void TearDown() override {
    world_.reset();
    host_.reset();
    Engine::Screen::SetSize(savedWidth_, savedHeight_);
    Engine::Application::SetHeadless(savedHeadless_);
  }

  Engine::World& world() { return *world_; }
  Engine::RenderSystem& renderer() { return *renderer_; }

  void Frame() {
    world_->Frame(1.0 / 60.0);
    ReadBack(nullptr);
  }
  // Reads the screen or a render texture into `pixels_`.
  void ReadBack(const Engine::RenderTexture* target) {
    ASSERT_TRUE(renderer_->ReadPixels(target, readW_, readH_, pixels_));
  }
  // Pixel of the last read-back, origin at the bottom left.
  Engine::Color Pixel(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * readW_ + x) * 4];
    return Engine::Color::FromBytes(p[0], p[1], p[2], 255);
  }

  Engine::Camera* MakeCamera(Engine::Vector3 pos, Engine::Color background = Engine::Color::Black()) {
    auto* go = Engine::GameObject::Create("Camera");
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->clearFlags = Engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    go->transform()->SetPosition(pos);
    return cam;
  }
  Engine::GameObject* MakeMesh(std::shared_ptr<Engine::Mesh> mesh, const char* shader, Engine::Color color,
                               Engine::Vector3 pos) {
    auto* go = Engine::GameObject::Create("Mesh");
    go->AddComponent<Engine::MeshFilter>()->SetMesh(std::move(mesh));
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterial(Engine::Material::Create(shader));
    r->sharedMaterial()->SetColor(color);
    go->transform()->SetPosition(pos);
    return go;
  }

  std::unique_ptr<Engine::Host> host_;
  std::unique_ptr<Engine::World> world_;
  Engine::RenderSystem* renderer_ = nullptr;
  std::vector<uint8_t> pixels_;
  int readW_ = 0, readH_ = 0;
  int savedWidth_ = 0, savedHeight_ = 0;
  bool savedHeadless_ = false;
};

// Colours within a tolerance (8-bit rounding, blending precision).
inline ::testing::AssertionResult Near(const Engine::Color& a, const Engine::Color& b, float tol = 0.03f) {
  if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g << ", " << b.b << ")";
}

}  // namespace FrostlineTest
