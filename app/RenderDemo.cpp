/*
 * Builds a small scene that exercises the renderer: lit and vertex-coloured meshes, world text, a
 * line, a trail, particles and screen-space drawing. Build creates the camera and light, then the
 * objects, mostly through the Shape helper, and keeps no pointers to them. After it returns, the
 * motion and the overlay come from three behaviours attached to those objects, which the engine
 * calls back. Each call to Build creates a further set of objects.
 */
#include "app/RenderDemo.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace Frostline {

using namespace Engine;

namespace {

// Turns its object at a steady rate per axis. Scaling by the frame time keeps the rate independent
// of the frame rate: 60 per second over a 0.5 s frame turns by 30.
class Spin : public Behaviour {
 public:
  Vector3 speed{0.0f, 60.0f, 0.0f};

 protected:
  void Update() override { transform()->Rotate(speed * Time::deltaTime()); }
};

class Orbit : public Behaviour {
 protected:
  // The position is computed from absolute time, not accumulated, so it cannot drift. With t at
  // twice the clock, a loop takes about 3.14 seconds; x spans 2.2 either way, z spans 1, and y
  // bobs twice per loop between -1.9 and -1.3.
  void Update() override {
    const float t = Time::time() * 2.0f;
    transform()->SetPosition({std::cos(t) * 2.2f, -1.6f + std::sin(t * 2.0f) * 0.3f, std::sin(t) * 1.0f});
  }
};

class Caption : public Behaviour {
 protected:
  void OnGUI() override {
    Draw2D& d = Draw2D::Get();
    // The size is read on every call, so the bands follow a change of screen size.
    const float w = float(Screen::width()), h = float(Screen::height());
    d.FillRect({0, h - 90, w, 90}, Color(0, 0, 0, 0.45f));
    d.Label("Frostline renderer", {20, h - 90, w - 40, 90}, 40, Color::White(), TextAnchor::MiddleLeft);
    d.Quad({0, 0, w, 70}, nullptr, {0, 0, 1, 1}, Color(0.2f, 0.6f, 1, 0.8f), Color(1, 0.3f, 0.6f, 0.8f),
           Color(1, 0.3f, 0.6f, 0.0f), Color(0.2f, 0.6f, 1, 0.0f));
    // Mixes Chinese characters, digits and symbols, so a single label needs glyphs well beyond
    // ASCII.
    d.Label("溜冰 · 1,234 ♥", {0, 10, w, 50}, 32, Color::White(), TextAnchor::MiddleCenter);
  }
};

// Gives a new object its mesh, material and place. The returned pointer lets callers chain further
// components or adjust the material.
GameObject* Shape(const char* name, std::shared_ptr<Mesh> mesh, const char* shader, Color color,
                  Vector3 pos) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(Material::Create(shader));
  r->sharedMaterial()->SetColor(color);
  go->transform()->SetPosition(pos);
  return go;
}

}  // namespace

void RenderDemo::Build() {
  GameObject* cam = GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::FromHex(0x9fd3ee);
  cam->transform()->SetPosition({0, 1.5f, -9});
  // Must follow SetPosition, since the direction depends on where the camera stands. From here it
  // looks down by 1.2 over 9 units, about 8 degrees.
  cam->transform()->LookAt(Vector3(0, 0.3f, 0));

  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->intensity = 0.9f;
  sun->transform()->SetEulerAngles({50, -30, 0});

  // Ice: a plane whose vertex colours fade with distance, like the road.
  auto ice = ProceduralMesh::Plane({8, 16}, 8);
  // The colour array needs one entry per vertex before the loop writes by index.
  ice->colors.resize(ice->vertices.size());
  for (size_t i = 0; i < ice->vertices.size(); ++i) {
    // Maps the mesh's own z from -8..8 to 0..1, before the object is moved to z 3. At z = 0, f is
    // 0.5 and alpha 0.55; alpha runs from 1 on the camera's side to 0.1 at the far end.
    const float f = std::clamp((ice->vertices[i].z + 8.0f) / 16.0f, 0.0f, 1.0f);
    ice->colors[i] = Color(0.85f, 0.95f, 1.0f, 1.0f - f * 0.9f);
  }
  // The colours were written straight into the mesh's array, so the mesh has to be told that its
  // data changed.
  ice->MarkDirty();
  Shape("Ice", ice, "Shaders/VertexColor", Color::White(), {0, -2.2f, 3});

  GameObject* cube = Shape("Cube", ProceduralMesh::Box(Vector3(1.4f)), "Shaders/Lit",
                           Color::FromHex(0xe8503a), {-2.2f, 1.2f, 0});
  cube->AddComponent<Spin>()->speed = {20, 45, 0};
  GameObject* heart = Shape("Heart", ProceduralMesh::Heart(1.8f, 0.5f), "Shaders/Lit",
                            Color::FromHex(0xff4f86), {0, 1.4f, 0});
  // Reaches the material that Shape assigned, so this must come after the Shape call.
  heart->GetComponent<MeshRenderer>()->sharedMaterial()->SetColor("_RimColor", Color(1, 0.9f, 0.9f));
  heart->GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_RimPower", 2.0f);
  heart->AddComponent<Spin>()->speed = {0, 40, 0};
  GameObject* star = Shape("Star", ProceduralMesh::Star(5, 0.9f, 0.4f, 0.3f), "Shaders/Lit",
                           Color::FromHex(0xffd23f), {2.2f, 1.2f, 0});
  star->AddComponent<Spin>()->speed = {0, 0, 30};
  // Keeps Spin's default speed, a turn about y only, while the torus below replaces it with a turn
  // about x.
  Shape("Diamond", ProceduralMesh::Diamond(0.6f, 1.2f, 8), "Shaders/Lit", Color::FromHex(0x5ad1ff),
        {-1.6f, -0.9f, 0})
      ->AddComponent<Spin>();
  Shape("Torus", ProceduralMesh::Torus(0.5f, 0.18f), "Shaders/Lit", Color::FromHex(0x7d5fff),
        {1.6f, -0.9f, 0})
      ->AddComponent<Spin>()
      ->speed = {70, 0, 0};
  Shape("Capsule", ProceduralMesh::Capsule(0.3f, 1.3f), "Shaders/Lit", Color::FromHex(0x3bd17a),
        {0, -0.8f, 0.5f});

  // This text sits in the world and is seen through the camera, unlike the Caption labels, which
  // are placed by screen size.
  GameObject* label = GameObject::Create("Title");
  auto* text = label->AddComponent<TextMesh>();
  text->text = "Frostline 冰上";
  text->fontSize = 48;
  text->characterSize = 0.13f;
  text->color = Color::White();
  label->transform()->SetPosition({0, 3.3f, 0});

  GameObject* line = GameObject::Create("Line");
  auto* lr = line->AddComponent<LineRenderer>();
  // Four points zigzag in y between -2 and -1.5, while colour and width change from the start
  // values to the end values.
  lr->SetPositions({{-3, -2, -1}, {-1, -1.5f, -1}, {1, -2, -1}, {3, -1.5f, -1}});
  lr->startColor = Color::FromHex(0xff4f86);
  lr->endColor = Color::FromHex(0x5ad1ff);
  lr->startWidth = 0.15f;
  lr->endWidth = 0.05f;

  GameObject* skater =
      Shape("Skater", ProceduralMesh::Sphere(0.2f), "Shaders/Lit", Color::White(), {0, -1.6f, 0});
  // Orbit replaces the starting position given above at its first update.
  skater->AddComponent<Orbit>();
  auto* trail = skater->AddComponent<TrailRenderer>();
  // The trail needs its object to move. At 0.8 seconds it covers about a quarter of Orbit's
  // 3.14-second loop.
  trail->time = 0.8f;
  trail->startColor = Color(1, 1, 1, 0.9f);
  trail->startWidth = 0.25f;

  GameObject* sparks = GameObject::Create("Sparks");
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->startSize = 0.15f;
  ps->startSpeed = 3.0f;
  ps->rateOverTime = 40.0f;
  ps->gravityModifier = 0.4f;
  ps->startColor = Color::FromHex(0xffe066);
  // The end alpha of 0 makes each spark fade out over its life instead of vanishing abruptly.
  ps->colorOverLifetimeEnd = Color(1, 0.3f, 0.1f, 0.0f);
  sparks->transform()->SetPosition({0, 2.6f, 0});
  // A quarter turn about x brings the object's z axis to the vertical.
  sparks->transform()->SetEulerAngles({-90, 0, 0});

  // The object only carries the behaviour, which draws in screen space, so it needs no mesh or
  // position.
  GameObject::Create("Caption")->AddComponent<Caption>();
}

}  // namespace Frostline
