#include "engine/assets/AssetSystem.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
// Early in the update phase, so routines that wait on a load see it on the frame it completes.
constexpr int kAssetSystemOrder = -1000;
}  // namespace

AssetSystem::AssetSystem(World& world, std::string contentRoot)
    : System(kAssetSystemOrder), world_(world), store_(std::move(contentRoot)), scenes_(world, store_) {}

AssetSystem& AssetSystem::Get() {
  World* world = World::Current();
  if (AssetSystem* s = world->GetSystem<AssetSystem>()) return *s;
  return world->AddSystem<AssetSystem>(*world);
}

AssetSystem* AssetSystem::Find() {
  World* world = World::Current();
  return world ? world->GetSystem<AssetSystem>() : nullptr;
}

AssetSystem& AssetSystem::Install(World& world, std::string contentRoot) {
  if (AssetSystem* s = world.GetSystem<AssetSystem>()) return *s;
  return world.AddSystem<AssetSystem>(world, std::move(contentRoot));
}

void AssetSystem::Queue(std::function<void()> run) {
  pending_.push_back(Pending{world_.time().frameCount, std::move(run)});
}

void AssetSystem::OnUpdate() {
  if (pending_.empty()) return;
  const int64_t frame = world_.time().frameCount;
  running_.clear();
  std::vector<Pending> keep;
  for (auto& p : pending_) {
    if (p.frame < frame) {
      running_.push_back(std::move(p));
    } else {
      keep.push_back(std::move(p));
    }
  }
  pending_ = std::move(keep);
  // Completions may queue further loads; those wait for a later frame in pending_.
  for (auto& p : running_) p.run();
  running_.clear();
}

void AssetSystem::OnSceneLoads() { scenes_.ProcessRequests(); }

}  // namespace Engine
