/*
 * Simulates particles on the CPU and draws them as camera-facing squares in a single mesh. Update
 * passes the frame time to Simulate, which emits new particles, moves all of them and removes the
 * expired, and PrepareMesh rebuilds the squares from those left. Particles live in world space, so
 * moving the object affects only where new ones are born.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// A round dot with soft edges, the default particle look.
const std::shared_ptr<Texture>& SoftDot() {
  // Built on first use and then shared by the particle systems as their starting texture.
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int n = 32;
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Maps pixel centres to -1..1 around the middle of the texture: x = 0 gives 0.5 / 32 * 2 -
        // 1 = -0.96875.
        const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
        const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        // `a` falls from the centre to 0 at the rim, and the smoothstep curve flattens both ends
        // so no edge shows; 0.5 stays 0.5.
        t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
      }
    t->name = "SoftDot";
    return t;
  }();
  return dot;
}
}  // namespace

ParticleSystem::ParticleSystem() : mesh_("Particles") {
  sharedMaterials.push_back(Material::Create("Shaders/Sprite"));
  sharedMaterials[0]->SetMainTexture(SoftDot());
}

void ParticleSystem::Awake() {
  // Its own generator, so particles never disturb the game's seeded random sequence.
  rng_ ^= static_cast<uint32_t>(GetInstanceID() * 2654435761u);
  Reserve();
  if (playOnAwake) Play();
}

// Estimates the most particles alive at once, so that the arrays need not grow during play. It
// reads the settings as they are now; later changes to them are not taken into account.
void ParticleSystem::Reserve() {
  // Rate-born ones live startLifetime; bursts come back each cycle while older ones still live.
  const float life = std::max(startLifetime, 1e-3f);
  int perCycle = 0;
  for (const Burst& b : bursts) perCycle += std::max(b.count, 0);
  // Counts the cycles whose bursts can be alive together. With a life of 2.5 and a duration of 1
  // that is 1 + 3 = 4, so a burst of 10 and a rate of 4 give 10 + 40 + 2 = 52.
  const float cycles = 1.0f + std::ceil(life / std::max(duration, 1e-3f));
  const float bound = std::ceil(std::max(rateOverTime, 0.0f) * life) + float(perCycle) * cycles + 2.0f;
  const auto n = static_cast<size_t>(std::clamp(bound, 0.0f, float(std::max(maxParticles, 0))));
  particles_.reserve(n);
  // Each particle is a square of 4 vertices and 6 indices.
  mesh_.Reserve(4 * n, 6 * n);
}

// A xorshift generator: a state of zero would stay zero. The upper 24 bits fit a float exactly, so
// the result is at least 0 and below 1.
float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::Play() {
  // Calling this while already playing does not restart the cycle.
  if (!playing_) {
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
  }
  playing_ = true;
}

// Without `clear`, the particles already born live on, since Simulate keeps moving them while
// stopped.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

// Births beyond maxParticles are dropped, not postponed. The square root in the spread angle
// offsets the crowding of directions near the cone's axis that a plain random angle would cause.
void ParticleSystem::Emit(int count) {
  const Transform* t = transform();
  const Vector3 origin = t->position();
  const Quaternion rot = t->rotation();
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    // A direction inside the cone around +Z, then into world space.
    const float spread = coneAngle * kDeg2Rad * std::sqrt(Random01());
    const float around = Random01() * 2.0f * kPi;
    const Vector3 local(std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around),
                        std::cos(spread));
    const Vector3 dir = rot * local;
    Particle p;
    // The offset lies along the flight direction, so a particle starts up to `radius` out on its
    // own path.
    p.position = origin + dir * (radius * Random01());
    p.velocity = dir * startSpeed;
    p.age = 0.0f;
    // The lower limit keeps the division by lifetime in PrepareMesh valid.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  if (playing_) {
    const float before = cycleTime_;
    cycleTime_ += dt;
    for (const Burst& b : bursts)
      if (b.time >= before && b.time < cycleTime_) Emit(b.count);
    // Carries fractions of a particle over to later steps. At a rate of 10 and steps of 0.016 the
    // debt grows by 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
    // Without `loop` only the emission ends here; living particles still move and age below.
    if (cycleTime_ >= duration) {
      if (loop)
        cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
      else
        playing_ = false;
    }
  }
  const Vector3 g(0.0f, -9.81f * gravityModifier, 0.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the new speed already counts in this step. Particles
    // born above also move and age by the full step.
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  // Removal comes after ageing, so for each survivor age / lifetime is below 1 when PrepareMesh
  // blends size and colour.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// The squares are turned to the given camera's rotation, so the mesh has to be rebuilt for each
// camera.
const Mesh* ParticleSystem::PrepareMesh(const Camera& camera, Matrix4x4& model) {
  if (particles_.empty()) return nullptr;
  const Quaternion cr = camera.transform()->rotation();
  const Vector3 right = cr * Vec3::right, up = cr * Vec3::up, back = cr * Vec3::back;
  mesh_.vertices.clear();
  mesh_.normals.clear();
  mesh_.uv.clear();
  mesh_.colors.clear();
  mesh_.indices.clear();
  for (const Particle& p : particles_) {
    const float f = p.age / p.lifetime;
    const float half =
        0.5f * p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * f);
    const Color c = p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, f);
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    const Vector3 r = right * half, u = up * half;
    mesh_.vertices.insert(mesh_.vertices.end(),
                          {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
    mesh_.normals.insert(mesh_.normals.end(), {back, back, back, back});
    mesh_.uv.insert(mesh_.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh_.colors.insert(mesh_.colors.end(), {c, c, c, c});
    // The corners run bottom left, top left, top right, bottom right, which is clockwise as the
    // camera sees them and so front-facing. The second particle has base 4 and gets 4, 5, 6 and 4,
    // 6, 7.
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh_.MarkDirty();
  // Positions are already in world space, hence the identity matrix.
  model = Matrix4x4(1.0f);
  return &mesh_;
}

}  // namespace Engine
