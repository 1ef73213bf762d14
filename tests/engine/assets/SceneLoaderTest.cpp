// Scene loading: the build list, single loads at the end of the frame, additive and asynchronous
// loads on later frames, unloads, and objects kept across loads.
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/core/World.h"

using namespace Engine;
using FrostlineTest::Assets::Probe;

namespace {

class SceneLoaderTest : public FrostlineTest::AssetsFixture {
 protected:
  SceneLoader& scenes() { return assets().scenes(); }
};

TEST_F(SceneLoaderTest, BuildListGivesNamesIndexesAndFiles) {
  const auto& list = scenes().buildList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].name, "Second");
  EXPECT_EQ(list[1].index, 1);
  EXPECT_EQ(list[1].file, "Scenes/Second.scene");
  EXPECT_EQ(scenes().FindBuildScene(2)->name, "Shop");
  EXPECT_EQ(scenes().FindBuildScene("Nope"), nullptr);
}

TEST_F(SceneLoaderTest, SingleLoadAtTheEndOfTheFrameReplacesScenesButKeepsPersistentObjects) {
  ASSERT_TRUE(scenes().LoadSceneNow("First", LoadSceneMode::Single));
  EXPECT_EQ(scenes().loadedSceneNames(), std::vector<std::string>{"First"});
  Ref<GameObject> first = GameObject::Find("FirstRoot");
  ASSERT_TRUE(first);
  EXPECT_EQ(ProbeOn(first.Get())->_Tag, "first");
  GameObject* kept = GameObject::Create("Kept");
  world().DontDestroyOnLoad(*kept);
  Ref<GameObject> keptRef = kept;

  scenes().LoadScene(1);  // "Second"
  EXPECT_TRUE(first);     // not before the end of the frame
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(scenes().loadedSceneNames(), std::vector<std::string>{"Second"});
  EXPECT_EQ(scenes().sceneCount(), 1);
  EXPECT_EQ(scenes().activeScene()->name(), "Second");
  EXPECT_EQ(scenes().activeScene()->buildIndex(), 1);
  GameObject* probe = GameObject::Find("SecondRoot/Probe");
  ASSERT_TRUE(probe);
  EXPECT_TRUE(ProbeOn(probe)->awake);
  EXPECT_EQ(probe->scene(), scenes().activeScene());
}

// The next scene reuses what the one it replaces had loaded (stage after stage shares most of its
// prefabs) instead of reading it again; what only the old scene used goes once the new one is built.
TEST_F(SceneLoaderTest, ASingleLoadKeepsTheOldScenesAssetsUntilTheNewSceneIsBuilt) {
  ASSERT_TRUE(scenes().LoadSceneNow("First", LoadSceneMode::Single));
  GameObject* root = GameObject::Find("FirstRoot");
  ASSERT_TRUE(root);
  std::weak_ptr<Prefab> watch = store().Load<Prefab>("HeartSet", root);  // held by the scene's object only
  const Prefab* const before = watch.lock().get();
  ASSERT_TRUE(store().IsCached("HeartSet"));

  bool cachedDuringLoad = false;
  const Prefab* duringLoad = nullptr;
  scenes().SetLoadObserver([&](const std::string&, LoadSceneMode) {
    cachedDuringLoad = store().IsCached("HeartSet");  // the old scene is gone by now
    duringLoad = store().LoadShared<Prefab>("HeartSet").get();
  });
  ASSERT_TRUE(scenes().LoadSceneNow("Second", LoadSceneMode::Single));
  scenes().SetLoadObserver(nullptr);
  EXPECT_FALSE(GameObject::Find("FirstRoot"));
  EXPECT_TRUE(cachedDuringLoad);
  EXPECT_EQ(duringLoad, before) << "the same asset, not a second reading of it";
  EXPECT_EQ(store().loadCount("HeartSet"), 0);
  EXPECT_TRUE(watch.expired()) << "nothing of the new scene uses it, so it is gone after the load";
  EXPECT_FALSE(store().IsCached("HeartSet"));
}

TEST_F(SceneLoaderTest, AdditiveAsyncLoadsAndUnloadsCompleteOnLaterFrames) {
  scenes().LoadSceneNow("First", LoadSceneMode::Single);
  auto op = scenes().LoadSceneAsync("Shop", LoadSceneMode::Additive);
  EXPECT_FALSE(op->IsDone());
  Step();
  ASSERT_TRUE(op->succeeded());
  EXPECT_EQ(scenes().loadedSceneNames(), (std::vector<std::string>{"First", "Shop"}));
  EXPECT_EQ(scenes().activeScene()->name(), "First");  // an additive load leaves the active scene
  EXPECT_TRUE(GameObject::Find("ShopRoot"));

  auto unload = scenes().UnloadSceneAsync("Shop");
  EXPECT_EQ(scenes().sceneCount(), 2);
  Step();
  EXPECT_TRUE(unload->succeeded());
  EXPECT_EQ(scenes().loadedSceneNames(), std::vector<std::string>{"First"});
  EXPECT_FALSE(GameObject::Find("ShopRoot"));

  auto single = scenes().LoadSceneAsync("Second", LoadSceneMode::Single);
  Step();
  EXPECT_TRUE(single->succeeded());
  EXPECT_EQ(scenes().loadedSceneNames(), std::vector<std::string>{"Second"});

  auto missing = scenes().LoadSceneAsync("Nowhere");
  auto notLoaded = scenes().UnloadSceneAsync("Shop");
  Step();
  EXPECT_TRUE(missing->failed());
  EXPECT_EQ(missing->error(), "no scene named 'Nowhere' in the build list");
  EXPECT_TRUE(notLoaded->failed());
  EXPECT_EQ(scenes().loadedSceneNames(), std::vector<std::string>{"Second"});
}

// Requests an async load from Update; it must not be done at the end of that same frame.
class SceneRequester : public Behaviour {
 public:
  std::shared_ptr<SceneOperation> op;

 protected:
  void Update() override {
    if (!op) op = Scenes::LoadSceneAsync("Shop", LoadSceneMode::Additive);
  }
};

TEST_F(SceneLoaderTest, AsyncLoadRequestedDuringAFrameCompletesOnTheNext) {
  GameObject* go = GameObject::Create("Requester");
  world().DontDestroyOnLoad(*go);
  auto* r = go->AddComponent<SceneRequester>();
  Step();  // Start, then the Update that asks
  ASSERT_TRUE(r->op);
  EXPECT_FALSE(r->op->IsDone());
  Step();
  EXPECT_TRUE(r->op->succeeded());
  EXPECT_TRUE(world().GetSceneByName("Shop"));
}

}  // namespace
