#pragma once
// A shine band sweeping over a sprite drawn as a mesh. The band's parameters and the sweep
// position travel packed in the mesh's second UV set; the "Shaders/Shiny" shader unpacks them.

#include <memory>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace Frostline::App::Effect {

class Shiny : public Engine::Behaviour {
 public:
  std::shared_ptr<Engine::Sprite> _MainTex;
  float _Rotation = 0.0f;  // angle of the band, degrees
  float _Width = 0.15f;
  float _Softness = 1.0f;
  float _Brightness = 1.0f;
  float _Highlight = 1.0f;
  float _SpeedRate = 1.0f;
  float _Interval = 0.0f;  // seconds of pause between sweeps
  FL_FIELDS(_MainTex, _Rotation, _Width, _Softness, _Brightness, _Highlight, _SpeedRate, _Interval)

  void SetMainTex(std::shared_ptr<Engine::Sprite> sprite) { _MainTex = std::move(sprite); }

  // Four values in 0..1, 6 bits each: x + y * 64 + z * 4096 + w * 262144 (exact in a float).
  static float PackToFloat(float x, float y, float z, float w);
  // Two values in 0..1, 12 bits each: x + y * 4096.
  static float PackToFloat(float x, float y);
  // Where a point lies across a band turned by `rotation` degrees about (0.5, 0.5), 0..1.
  static float BandPosition(Engine::Vector2 p, float rotation);

  float timer() const { return timer_; }
  const Engine::Mesh* mesh() const { return mesh_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Prepare();

  std::shared_ptr<Engine::Mesh> mesh_;
  std::vector<float> bandPos_;
  const Engine::Sprite* builtFrom_ = nullptr;  // what the mesh was built for
  float builtRotation_ = 0.0f;
  float timer_ = 0.0f;
  float lastSweep_ = -1.0f;
};

}  // namespace Frostline::App::Effect
