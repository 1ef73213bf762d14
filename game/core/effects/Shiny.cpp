#include "game/core/effects/Shiny.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Frostline::App::Effect {

namespace {
float Bits(float v, float steps) { return std::floor(std::clamp(v, 0.0f, 1.0f) * steps); }
}  // namespace

float Shiny::PackToFloat(float x, float y, float z, float w) {
  return Bits(x, 63) + Bits(y, 63) * 64.0f + Bits(z, 63) * 4096.0f + Bits(w, 63) * 262144.0f;
}

float Shiny::PackToFloat(float x, float y) { return Bits(x, 4095) + Bits(y, 4095) * 4096.0f; }

float Shiny::BandPosition(Engine::Vector2 p, float rotation) {
  const float r = rotation * Engine::kDeg2Rad;
  const float x = p.x - 0.5f, y = p.y - 0.5f;
  const float ry = x * std::sin(r) + y * std::cos(r);
  return std::clamp(ry + 0.5f, 0.0f, 1.0f);
}

// Built in Awake, which runs as the stage is made (Start may wait until the object first comes
// into view), and again in Start if the sprite or the angle was set in between.
void Shiny::Awake() { Prepare(); }
void Shiny::Start() { Prepare(); }

void Shiny::Prepare() {
  if (mesh_ && builtFrom_ == _MainTex.get() && builtRotation_ == _Rotation) return;
  builtFrom_ = _MainTex.get();
  builtRotation_ = _Rotation;
  lastSweep_ = -1.0f;  // the new mesh's band is written at the next update
  auto* renderer = GetComponent<Engine::MeshRenderer>();
  if (renderer && _MainTex) {
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetTexture("_MainTex", _MainTex->texture);
    renderer->SetPropertyBlock(block);
  }
  mesh_ = std::make_shared<Engine::Mesh>("Shiny");
  if (_MainTex) {
    for (const Engine::Vector2& v : _MainTex->vertices()) mesh_->vertices.emplace_back(v.x, v.y, 0.0f);
    mesh_->uv = _MainTex->uv();
    for (uint16_t i : _MainTex->triangles()) mesh_->indices.push_back(i);
  }
  bandPos_.clear();
  for (const Engine::Vector3& v : mesh_->vertices) bandPos_.push_back(BandPosition({v.x, v.y}, _Rotation));
  mesh_->uv2.assign(mesh_->vertices.size(), Engine::Vector2(0.0f));
  mesh_->MarkDirty();
  auto* filter = GetComponent<Engine::MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<Engine::MeshFilter>();
  filter->SetMesh(mesh_);
}

void Shiny::Update() {
  timer_ = std::fmod(timer_ + Engine::Time::deltaTime() * _SpeedRate, _Interval + 1.0f);
  const float sweep = PackToFloat(std::min(timer_, 1.0f), _Highlight);
  // Between sweeps the band rests: nothing to send to the mesh again.
  if (sweep == lastSweep_) return;
  lastSweep_ = sweep;
  for (size_t i = 0; i < bandPos_.size(); ++i) {
    mesh_->uv2[i] = {PackToFloat(bandPos_[i], _Softness, _Width, _Brightness), sweep};
  }
  mesh_->MarkDirty();
}

}  // namespace Frostline::App::Effect

FL_TYPE(Frostline::App::Effect::Shiny)
