// The content store: key resolution, counted loads released with their owners, async loads.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>

#include "AssetsFixture.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/TempDirectory.h"

using namespace Engine;
using FrostlineTest::Assets::Probe;
using FrostlineTest::Assets::Tuning;

namespace {

class ContentStoreTest : public FrostlineTest::AssetsFixture {};

TEST_F(ContentStoreTest, KeysResolveUnderAssetsResourcesOrTheCatalog) {
  struct Case {
    const char* key;
    const char* file;  // empty: expect an error containing `error`
    const char* error;
  };
  // The first four keys cover a full path, a path under Resources without its extension, and two
  // catalog names. HeartSet leads to the same file as the first key, which the load count test
  // below relies on.
  const Case cases[] = {
      {"Assets/Prefabs/Probe.prefab", "Assets/Prefabs/Probe.prefab", ""},
      {"Manager/Thing", "Resources/Manager/Thing.prefab", ""},
      {"HeartSet", "Assets/Prefabs/Probe.prefab", ""},
      {"Tuning", "Data/Tuning.asset", ""},
      {"Gone", "", "key 'Gone' names Assets/Prefabs/Gone.prefab in catalog.json, which does not exist"},
      {"Assets/Prefabs/None.prefab", "", "unknown key 'Assets/Prefabs/None.prefab'"},
      {"", "", "unknown key ''"},
      {"Manager/Nobody", "", "unknown key 'Manager/Nobody'"},
  };
  for (const Case& c : cases) {
    std::string file, error;
    const bool ok = store().Resolve(c.key, file, error);
    // The first character of an empty string is the terminator, so an empty file column means that
    // Resolve must return false.
    EXPECT_EQ(ok, *c.file != '\0') << c.key;
    if (ok) {
      EXPECT_EQ(file, c.file);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST_F(ContentStoreTest, EachLoadIsHeldUntilItsOwnerIsDestroyed) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Component* bOwner = b->AddComponent<Probe>();
  // A weak pointer watches the prefab without keeping it alive, so it shows when the store itself
  // lets go.
  std::weak_ptr<Prefab> seen;
  {
    // Both shared pointers end with this block. After it, only what the store holds for the two
    // owners keeps the prefab alive.
    auto first = store().Load<Prefab>("HeartSet", a);
    auto second = store().Load<Prefab>("Assets/Prefabs/Probe.prefab", bOwner);  // same file, other key
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.get(), second.get());
    seen = first;
  }
  // Loads are counted per file, not per key: one came in as HeartSet and one by path, and either
  // key reports 2.
  EXPECT_EQ(store().loadCount("HeartSet"), 2);
  Object::Destroy(a);
  EXPECT_EQ(store().loadCount("HeartSet"), 2);  // Destroy takes effect at the end of the frame
  Step();
  EXPECT_EQ(store().loadCount("HeartSet"), 1);
  EXPECT_FALSE(seen.expired());
  // An owner can be a single component. Destroying it immediately releases its load at once,
  // without a Step, although its object b lives on.
  Object::DestroyImmediate(bOwner);
  EXPECT_EQ(store().loadCount("HeartSet"), 0);
  EXPECT_TRUE(seen.expired());
  EXPECT_FALSE(store().IsCached("HeartSet"));

  // No owner, or one already gone: released right after it is returned.
  auto loose = store().Load<Prefab>("HeartSet", nullptr);
  // The returned pointer is still usable while the count is 0, because the count follows owners
  // and not shared pointers.
  EXPECT_TRUE(loose);
  EXPECT_EQ(store().loadCount("HeartSet"), 0);
}

TEST_F(ContentStoreTest, BlockingLoadsOfTheWrongKindOrAnUnknownKeyFail) {
  std::string error;
  // The key resolves, so this failure comes from the kind of file. The message names the general
  // kind, DataAsset, rather than Tuning.
  EXPECT_EQ(store().Load<Tuning>("HeartSet", nullptr, &error), nullptr);
  EXPECT_EQ(error, "'HeartSet' is a .prefab file, not a DataAsset");
  EXPECT_EQ(store().Load<Prefab>("Nope", nullptr, &error), nullptr);
  EXPECT_NE(error.find("unknown key 'Nope'"), std::string::npos);
  auto tuning = store().Load<Tuning>("Tuning", nullptr, &error);
  ASSERT_TRUE(tuning);
  EXPECT_FLOAT_EQ(tuning->MoveSpeed, 2.5f);
}

TEST_F(ContentStoreTest, AnImageLoadsAsASpriteAndAsATextureInEitherOrder) {
  // A sprite renderer and a UI image showing one picture: the second use must not fail (the UI
  // drew plain colour instead of the picture) nor share the first's edge wrapping.
  FrostlineTest::TempDirectory dir;
  std::filesystem::create_directories(dir / "Assets/Textures");
  // Four RGBA pixels of 4 bytes each. The image is 2 by 2, so the row stride passed below is 2 * 4
  // = 8 bytes.
  const uint8_t pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
  ASSERT_NE(stbi_write_png((dir / "Assets/Textures/Dot.png").c_str(), 2, 2, 4, pixels, 8), 0);
  const std::string key = "Assets/Textures/Dot.png";
  for (const bool spriteFirst : {true, false}) {
    SCOPED_TRACE(spriteFirst ? "sprite first" : "texture first");
    // A new store for each pass starts with nothing cached; otherwise the second order would find
    // what the first one loaded.
    ContentStore images(dir.str());
    std::string spriteError, textureError;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Texture> texture;
    if (spriteFirst) sprite = images.LoadShared<Sprite>(key, &spriteError);
    // The store is passed in explicitly because the picture exists only in the temporary
    // directory, not in the fixture's content.
    texture = RenderAssets::FindTexture(key, textureError, &images);
    if (!spriteFirst) sprite = images.LoadShared<Sprite>(key, &spriteError);
    ASSERT_TRUE(sprite && sprite->texture) << spriteError;
    ASSERT_TRUE(texture) << textureError;
    // Different wrap modes for one file mean that the sprite and the plain texture cannot be the
    // same Texture object.
    EXPECT_EQ(sprite->texture->wrap, WrapMode::Clamp);
    EXPECT_EQ(texture->wrap, WrapMode::Repeat);
    EXPECT_EQ(images.LoadShared<Sprite>(key), sprite) << "each kind stays cached";
    EXPECT_EQ(images.LoadShared<Texture>(key), texture);
    EXPECT_EQ(images.KeyOf(sprite.get()), key);
  }
}

// Starts a load from Update and notes what it sees, so the test can tell frames apart.
class AsyncStarter : public Behaviour {
 public:
  std::shared_ptr<LoadTask<Prefab>> task;
  // Starts true and is cleared only when LateUpdate finds the task still pending, so a load that
  // finished within its first frame would leave it true.
  bool doneInSameFrame = true;

 protected:
  void Update() override {
    // Keeps the first task; without this each later frame would start another load and replace it.
    if (task) return;
    task = Assets::LoadAsync<Prefab>("HeartSet", gameObject());
  }
  void LateUpdate() override {
    if (task && !task->IsDone()) doneInSameFrame = false;
  }
};

TEST_F(ContentStoreTest, AsyncLoadsCompleteOnALaterFrame) {
  GameObject* owner = GameObject::Create("Owner");
  AsyncStarter* starter = owner->AddComponent<AsyncStarter>();
  Step();  // Start, then the Update that starts the load
  ASSERT_TRUE(starter->task);
  EXPECT_FALSE(starter->task->IsDone());
  EXPECT_FALSE(starter->doneInSameFrame);
  EXPECT_EQ(store().loadCount("HeartSet"), 0);  // the release is registered when the load completes
  int callbacks = 0;
  // Registered while the load is pending; the next Step must run it exactly once.
  starter->task->OnCompleted([&] { ++callbacks; });
  Step();
  ASSERT_TRUE(starter->task->IsDone());
  EXPECT_TRUE(starter->task->succeeded());
  EXPECT_TRUE(starter->task->result());
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(store().loadCount("HeartSet"), 1);
  Object::DestroyImmediate(owner);
  EXPECT_EQ(store().loadCount("HeartSet"), 0);
}

TEST_F(ContentStoreTest, FailedAsyncLoadsFailTheirTaskAndDeadOwnersReleaseAtOnce) {
  auto bad = Assets::LoadAsync<Prefab>("Costumes/99", nullptr);
  GameObject* owner = GameObject::Create("Owner");
  auto orphan = Assets::LoadAsync<Prefab>("HeartSet", owner);
  // The owner dies while its load is still pending, so the load completes with nobody left to hold
  // it.
  Object::DestroyImmediate(owner);
  // Even a key that cannot be resolved does not fail at the call; the error arrives with the next
  // Step, as a result would.
  EXPECT_FALSE(bad->IsDone());
  Step();
  EXPECT_TRUE(bad->failed());
  EXPECT_NE(bad->error().find("unknown key 'Costumes/99'"), std::string::npos);
  EXPECT_EQ(bad->result(), nullptr);
  // A dead owner does not make the load fail. The task succeeds, and the count returns to 0
  // because the release follows at once.
  EXPECT_TRUE(orphan->succeeded());
  EXPECT_EQ(store().loadCount("HeartSet"), 0);
}

}  // namespace
