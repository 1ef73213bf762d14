/*
 * Gives asset tests a world with its own asset system, then helpers that load, parse or look into
 * prefabs through that system's one content store. Errors from inline parsing go to the store's
 * own list, so a test reads them back from there.
 */
#pragma once
// A headless world whose content store is rooted at tests/fixtures/assets.

#include "support/TestPaths.h"
#include "AssetTestTypes.h"
#include "engine/assets/AssetSystem.h"
#include "support/WorldFixture.h"

namespace FrostlineTest {

class AssetsFixture : public WorldFixture {
 protected:
  AssetsFixture() : assets_(Engine::AssetSystem::Install(world())) {
    assets_.SetContentRoot(std::string(FROSTLINE_TEST_FIXTURES) + "/assets");
    // The log is reached without a probe object, so entries from an earlier test would still be in
    // it.
    Assets::Probe::Log().clear();
    store().errors().SetLogging(false);
  }
  Engine::AssetSystem& assets() { return assets_; }
  Engine::ContentStore& store() { return assets_.store(); }
  std::shared_ptr<Engine::Prefab> Template(const std::string& key) {
    std::string error;
    auto p = store().LoadShared<Engine::Prefab>(key, &error);
    // A failed load marks the test as failed but does not stop it; the caller still receives the
    // null pointer.
    EXPECT_TRUE(p) << error;
    return p;
  }
  // Parses a prefab written inline, as if it were the file `file`.
  std::shared_ptr<Engine::Prefab> Inline(const char* json, const std::string& file = "inline.prefab") {
    return Engine::Prefab::Parse(Engine::Json::parse(json), file, store(), store().errors());
  }
  static Assets::Probe* ProbeOn(Engine::GameObject* go, const char* path = nullptr) {
    if (!go) return nullptr;
    Engine::Transform* t = path ? go->transform()->Find(path) : go->transform();
    return t ? t->gameObject()->GetComponent<Assets::Probe>() : nullptr;
  }

 private:
  Engine::AssetSystem& assets_;
};

}  // namespace FrostlineTest
