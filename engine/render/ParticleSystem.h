#pragma once
// A simple CPU particle system: rate and burst emission from a cone along the object's forward,
// lifetime, speed, size and colour over lifetime, gravity. Particles live in world space and are
// drawn as camera-facing quads. It simulates in Update, so IsAlive() holds without a renderer.

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
  };

  ParticleSystem();

  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::White();
  float rateOverTime = 10.0f;  // particles per second
  std::vector<Burst> bursts;
  float gravityModifier = 0.0f;  // times 9.81 downwards
  float coneAngle = 25.0f;       // emission spread around forward, degrees
  float radius = 0.0f;           // emission from a sphere of this radius
  // Multiplied over each particle's life, from birth to death.
  Color colorOverLifetimeStart = Color::White(), colorOverLifetimeEnd = Color::White();
  float sizeOverLifetimeStart = 1.0f, sizeOverLifetimeEnd = 1.0f;
  int maxParticles = 1000;
  bool useUnscaledTime = false;

  void Play();
  // Stops emitting; with `clear` the live particles vanish too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // True while emitting or while any particle lives.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances the simulation (Update calls it with the frame's delta).
  void Simulate(float dt);

  const Mesh* PrepareMesh(const Camera& camera, Matrix4x4& model) override;
  bool worldSpace() const override { return true; }

  // Makes room for the most particles the settings keep alive at once, so play allocates nothing.
  // Awake does it; an owner that keeps the system asleep until it is needed may do it sooner.
  void Reserve();

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size;
    Color color;
  };
  float Random01();
  std::vector<Particle> particles_;
  Mesh mesh_;
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace Engine
