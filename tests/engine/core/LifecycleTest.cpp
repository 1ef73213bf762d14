/*
 * Steps a world through frames and compares the behaviour callbacks that ran, in order, with
 * expected lines. Recorder appends to one shared log and Take hands over what has gathered since
 * the last call, so a test alternates between acting and taking. Hooks on a Recorder let a test
 * change the world in the middle of an update. Further tests check fixed steps and clock values
 * against scaled, capped time, and what happens to a system added while a phase is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Shared by the Recorders and by the destroy hooks below, so the order between different objects
// shows as well as the order within one.
std::vector<std::string> g_log;

// Writes every callback it receives as "<object>.<callback>"; hooks let a test act inside one.
class Recorder : public Behaviour {
 public:
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;
  // Off by default, so that frames stepped only to let time pass do not fill the log with Update
  // lines.
  bool recordFrames = false;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    if (recordFrames) Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { g_log.push_back(gameObject()->name() + "." + what); }
};

class CountingFixed : public Behaviour {
 public:
  int fixed = 0;
  int updates = 0;

 protected:
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
};

class LifecycleTest : public FrostlineTest::WorldFixture {
 protected:
  // The log is global and outlives a test, so lines left by the previous one have to go before the
  // first expectation.
  LifecycleTest() { g_log.clear(); }
  // Returns the lines gathered since the last call and empties the log, so an expectation covers
  // just the steps between two calls.
  std::vector<std::string> Take() {
    auto out = g_log;
    g_log.clear();
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HierarchyOrderFromCreationToDestruction) {
  GameObject* parent = GameObject::Create("P");
  parent->AddComponent<Recorder>();
  GameObject* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform(), false);
  child->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

  // AddComponent on an active object has already run Awake and OnEnable; Start waits for the next
  // frame, parent before child.
  Step();
  EXPECT_EQ(Take(), (Lines{"P.Start", "C.Start"}));

  parent->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"P.OnEnable", "C.OnEnable"}));

  Object::Destroy(parent);
  EXPECT_TRUE(Take().empty()) << "Destroy waits for the end of the frame";
  Step();
  // The callbacks go over the whole tree one kind at a time: both OnDisable lines come before the
  // first OnDestroy, rather than P being finished before C begins.
  EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(LifecycleTest, AwakeIsDeferredWhileInactiveAndOnDestroyNeedsAwake) {
  GameObject* holder = GameObject::Create("H");
  holder->SetActive(false);
  GameObject* inner = GameObject::Create("I");
  // The component is added only after this, so the inactive parent is already in place when Awake
  // would otherwise run.
  inner->transform()->SetParent(holder->transform());
  inner->AddComponent<Recorder>();
  Step(3);
  EXPECT_TRUE(Take().empty());

  holder->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"I.Awake", "I.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"I.Start"}));

  // Never woken: destroyed without any callback.
  GameObject* sleeper = GameObject::Create("S");
  // Deactivating before AddComponent is what keeps Awake from running; an object that woke would
  // log OnDestroy below.
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>();
  Object::DestroyImmediate(sleeper);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
  GameObject* go = GameObject::Create("D");
  // Outside a suspension AddComponent would log OnEnable at once. Suspending leaves room to
  // disable r first, so that resuming runs Awake alone.
  world().SuspendCallbacks();
  GameObject* built = GameObject::Create("B");
  auto* r = built->AddComponent<Recorder>();
  r->SetEnabled(false);
  world().ResumeCallbacks();
  EXPECT_EQ(Take(), (Lines{"B.Awake"}));
  Step(2);
  EXPECT_TRUE(Take().empty());
  // Enabling logs OnEnable, and the Start held back so far follows in the next frame.
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Lines{"B.OnEnable", "B.Start"}));
  (void)go;
}

TEST_F(LifecycleTest, ObjectDestroyedWhileConstructionIsSuspendedNeverWakes) {
  world().SuspendCallbacks();
  GameObject* doomed = GameObject::Create("X");
  doomed->AddComponent<Recorder>();
  GameObject* kept = GameObject::Create("K");
  kept->AddComponent<Recorder>();
  // The wake-up of doomed is still pending here. Destroying it must also drop that pending work,
  // or ResumeCallbacks would reach a dead object.
  Object::DestroyImmediate(doomed);
  world().ResumeCallbacks();
  EXPECT_EQ(Take(), (Lines{"K.Awake", "K.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
  GameObject* spawner = GameObject::Create("Spawner");
  auto* r = spawner->AddComponent<Recorder>();
  bool spawned = false;
  r->onUpdate = [&](Recorder&) {
    if (spawned) return;
    spawned = true;
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<Recorder>()->recordFrames = true;
  };
  Step();
  // Late wakes inside the spawner's Update, but its Start and first Update both wait for the next
  // frame, where Start comes first.
  EXPECT_EQ(Take(), (Lines{"Spawner.Awake", "Spawner.OnEnable", "Spawner.Start", "Late.Awake", "Late.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"Late.Start", "Late.Update"}));
}

TEST_F(LifecycleTest, ChangesDuringUpdateTakeEffectSafely) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  auto* ra = a->AddComponent<Recorder>();
  b->AddComponent<Recorder>()->recordFrames = true;
  c->AddComponent<Recorder>()->recordFrames = true;
  Step();
  // Drops the wake and start lines and the first Update lines, so the next expectation holds only
  // what A's hook causes.
  Take();
  // A deactivates B and destroys C at once, while the update loop runs.
  ra->onUpdate = [&](Recorder& self) {
    b->SetActive(false);
    Object::DestroyImmediate(c);
    self.onUpdate = nullptr;
  };
  Step();
  // B and C come after A in creation order, so the loop has not reached them when the hook runs.
  // The missing Update lines show that it skips both in that same frame.
  EXPECT_EQ(Take(), (Lines{"B.OnDisable", "C.OnDisable", "C.OnDestroy"}));
  Step();
  EXPECT_TRUE(Take().empty());
  b->SetActive(true);
  Step();
  // B.Start does not come back: Start runs once, while OnEnable runs on each activation.
  EXPECT_EQ(Take(), (Lines{"B.OnEnable", "B.Update"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnceDestroyTakesEffect) {
  GameObject* go = GameObject::Create("R");
  auto* rec = go->AddComponent<Recorder>();
  Ref<GameObject> goRef(go);
  Ref<Recorder> recRef(rec);
  // A reference converted to the base type must follow the same object, and so reads empty
  // together with recRef below.
  Ref<Behaviour> baseRef = recRef;
  Object::Destroy(go);
  EXPECT_TRUE(goRef) << "still alive until the end of the frame";
  // Destroy only marks the object; IsDestroying stays false until the destruction is carried out
  // at the end of the frame.
  EXPECT_TRUE(go->IsDestroyRequested());
  EXPECT_FALSE(go->IsDestroying());
  Step();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(recRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(recRef.Get(), nullptr);

  // A destroyed component alone leaves its object alive.
  GameObject* keep = GameObject::Create("K");
  Ref<Recorder> lone(keep->AddComponent<Recorder>());
  Object::DestroyImmediate(lone.Get());
  EXPECT_FALSE(lone);
  EXPECT_EQ(keep->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(keep));
}

TEST_F(LifecycleTest, DestroyHooksRunAfterOnDestroy) {
  GameObject* go = GameObject::Create("H");
  auto* rec = go->AddComponent<Recorder>();
  rec->AddDestroyHook([] { g_log.push_back("hook"); });
  // The returned id is the handle for taking the hook out again; its line must be absent at the
  // end while the first hook still runs.
  const uint64_t removed = rec->AddDestroyHook([] { g_log.push_back("removed"); });
  rec->RemoveDestroyHook(removed);
  Take();
  Object::DestroyImmediate(go);
  EXPECT_EQ(Take(), (Lines{"H.OnDisable", "H.OnDestroy", "hook"}));
}

// One run of equal frames: dt is unscaled seconds per frame, expectedSteps the FixedUpdate calls
// over the whole run.
struct FixedCase {
  float timeScale;
  int frames;
  double dt;
  int expectedSteps;
};

class FixedStepTest : public FrostlineTest::WorldFixture,
                      public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
  const FixedCase c = GetParam();
  GameObject* go = GameObject::Create("F");
  auto* counter = go->AddComponent<CountingFixed>();
  Time::SetTimeScale(c.timeScale);
  Step(c.frames, c.dt);
  EXPECT_EQ(counter->fixed, c.expectedSteps);
  // Update runs once per frame whatever the time scale, even at 0 where no fixed step happens.
  EXPECT_EQ(counter->updates, c.frames);
  // The cap applies to the unscaled dt before scaling, so the 2 s frame adds only 1/3 s to the
  // clock.
  EXPECT_NEAR(Time::time(), c.frames * std::min(c.dt, 1.0 / 3.0) * c.timeScale, 1e-4);
}

// The counts follow from a fixed step of 0.02 s. 60 frames of 1/60 s make 1 s and 50 steps, and
// half the speed gives 25. The 2 s hitch counts as 1/3 s, which holds 16 whole steps (0.32 s) and
// leaves a remainder.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(FixedCase{1.0f, 60, 1.0 / 60.0, 50},
                                           FixedCase{0.5f, 60, 1.0 / 60.0, 25},
                                           FixedCase{0.0f, 60, 1.0 / 60.0, 0},
                                           FixedCase{1.0f, 10, 0.1, 50},
                                           // a long hitch is capped at 1/3 s of unscaled time
                                           FixedCase{1.0f, 1, 2.0, 16}));

// A 1 s frame at half speed gives an unscaled delta of 1/3 and a scaled one of 1/6, while
// realtimeSinceStartup takes the full, uncapped second.
TEST_F(LifecycleTest, TimeReportsUnscaledDeltaCappedAndScaledDelta) {
  Time::SetTimeScale(0.5f);
  Step(1, 1.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace

namespace {

class CountingSystem : public System {
 public:
  explicit CountingSystem(int order) : System(order) {}
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

class SpawningSystem : public System {
 public:
  void OnUpdate() override {
    // Adding a system from inside the loop must neither disturb it nor run the newcomer early.
    if (!World::Current()->GetSystem<CountingSystem>()) World::Current()->AddSystem<CountingSystem>(-5);
  }
};

TEST_F(LifecycleTest, SystemsAddedDuringAPhaseJoinFromTheNextPhase) {
  world().AddSystem<SpawningSystem>();
  Step();
  auto* counting = world().GetSystem<CountingSystem>();
  ASSERT_NE(counting, nullptr);
  // The system was added during the first Step's update phase, so it has missed that one; the two
  // frames after it give exactly two updates.
  EXPECT_EQ(counting->updates, 0);
  Step(2);
  EXPECT_EQ(counting->updates, 2);
}

}  // namespace

// A root's Awake that builds objects under a child of its own, not yet woken, tree (as a presenter
// filling a list under its canvas does): they wake with that child, in the same activation.
TEST_F(LifecycleTest, ObjectsBuiltByAnAwakeUnderAnUnwokenChildWakeWithIt) {
  class Builder : public Behaviour {
   public:
    // Read by Awake, so it has to be set before callbacks run; the test does so while they are
    // suspended.
    Transform* under = nullptr;

   protected:
    void Awake() override {
      GameObject* made = GameObject::Create("Made");
      made->transform()->SetParent(under, false);
      made->AddComponent<Recorder>();
    }
  };
  // Suspending lets the whole tree and the builder's target be set up before the first Awake.
  // Without it AddComponent would wake the Builder while under is still null.
  world().SuspendCallbacks();
  GameObject* root = GameObject::Create("Root");
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetParent(root->transform(), false);
  root->AddComponent<Builder>()->under = holder->transform();
  world().ResumeCallbacks();
  // The child exists only because the Builder's Awake ran inside ResumeCallbacks.
  GameObject* made = holder->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_EQ(Take(), (Lines{"Made.Awake", "Made.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"Made.Start"}));
}
