#include "game/level/gimmick/Road.h"

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Def.h"

namespace Frostline::App::Game::Gimmick {

namespace {

// Where a branch path starts on its main course: the main path is the nearest course above it
// that lists it among its branches.
float BranchStartDistance(const Actor::Lanesmith& branch) {
  for (Engine::Transform* t = branch.transform()->parent(); t; t = t->parent()) {
    auto* main = t->gameObject()->GetComponent<Actor::Lanesmith>();
    if (!main) continue;
    for (auto& b : main->Branches()) {
      if (b.Creator.Get() == &branch) {
        b.Setup(*main);
        return b.DistStart;
      }
    }
  }
  return 0.0f;
}

}  // namespace

void Road::Awake() {
  Actor::Lanesmith::Loader = [](const std::string& key, Engine::GameObject& owner) {
    return Engine::Assets::Load<Engine::Prefab>(key, &owner);
  };
}

void Road::Start() {
  Engine::Transform* parent = transform()->parent();
  Actor::Lanesmith* course = parent ? parent->gameObject()->GetComponentInChildren<Actor::Lanesmith>(true) : nullptr;
  if (!course) return;
  course_ = course;
  for (auto& b : course->Branches()) b.Setup(*course);

  // The strip as the builder made it, drawn by this object's filter.
  auto* builder = course->GetComponent<Engine::RoadMeshCreator>();
  if (!builder) return;
  const Engine::RoadMeshData& data = builder->mesh();
  mesh_ = std::make_shared<Engine::Mesh>("Road");
  mesh_->vertices = data.positions;
  mesh_->normals = data.normals;
  mesh_->uv = data.uvs;
  mesh_->colors.assign(data.positions.size(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  mesh_->indices = data.indices;
  strip_ = data.indices;
  // Both materials draw the strip: the first its opaque pixels, the second the fading rest. Until
  // the fade first paints it, each draws all of it.
  const auto count = static_cast<uint32_t>(mesh_->indices.size());
  mesh_->subMeshes = {{0, count}, {0, count}};
  if (auto* r = GetComponent<Engine::MeshRenderer>(); r && !r->sharedMaterials.empty() && r->sharedMaterials[0]) {
    alphaScale_ = r->sharedMaterials[0]->color().a;
    cutoff_ = r->sharedMaterials[0]->GetFloat("_Cutoff");
  }
  mesh_->MarkDirty();
  auto* filter = GetComponent<Engine::MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<Engine::MeshFilter>();
  filter->sharedMesh = mesh_;

  // Course distance of each vertex pair, walked along the strip; a fork's pair takes the fork's
  // own distance so the fade stays in step with the skater across it.
  const size_t pairs = data.positions.size() / 2;
  std::vector<float> dist(pairs, 0.0f);
  const Engine::Transform* space = course->transform();
  Engine::Vector3 prev = transform()->position();
  float along = course->IsBranch ? BranchStartDistance(*course) : 0.0f;
  for (size_t i = 0; i < pairs; ++i) {
    const Engine::Vector3 mid = space->TransformPoint((data.positions[2 * i] + data.positions[2 * i + 1]) * 0.5f);
    if (i == 0 && course->IsBranch) prev = mid;
    along += glm::length(mid - prev);
    for (const auto& b : course->Branches()) {
      if (b.VertexIndex >= 0 && static_cast<size_t>(b.VertexIndex / 2) == i) along = b.DistStart;
    }
    dist[i] = along;
    prev = mid;
  }
  fade_.SetDistances(std::move(dist));

  Engine::GameObject* player = Def::Player();
  Actor::Provider* prov = player ? player->GetComponent<Actor::Provider>() : nullptr;
  Actor::DataActor* actor = prov ? prov->GetData<Actor::DataActor>() : nullptr;
  if (!actor) return;
  std::shared_ptr<const Frostline::Data::DataGame> game = prov->DataGame();
  if (!game) return;
  Engine::Ref<Actor::Provider> hub(prov);
  actor->RoadDistance
      .Subscribe([this, game, hub](float d) {
        if (!hub) return;
        Fade(d, game->Player.VisibleDistanceForward, game->Player.VisibleDistanceBack);
      })
      .AddTo(*this);
}

void Road::Fade(float d, float forward, float back) {
  if (!mesh_ || !fade_.Apply(d, forward, back, mesh_->colors)) return;
  // Each draw gets only the triangles it leaves a pixel of: the fading draw otherwise rasterised
  // the whole strip, every pixel of which the opaque draw had covered, to blend a thin band.
  // Nothing to gain where nothing draws (headless).
  if (Engine::RenderSystem::Draws(Engine::World::Current())) {
    const uint32_t opaque = RoadFade::SplitTriangles(strip_, mesh_->colors, alphaScale_, cutoff_, mesh_->indices);
    mesh_->subMeshes = {{0, opaque}, {opaque, static_cast<uint32_t>(mesh_->indices.size()) - opaque}};
  }
  mesh_->MarkAttributesDirty();
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Road)
