/*
 * Tests how pooled objects are handed out and taken back, first for line holders and then for
 * particle effects. Small prefabs are parsed from JSON text, and their test components either
 * record what a holder is given or create particle systems with known lifetimes. The tests fill a
 * component's fields while its object is inactive, activate it so that its pools are built, then
 * step the game clock. They compare pool counts, parents and active flags before and after each
 * return.
 */
#include <gtest/gtest.h>

#include <any>
#include <set>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/effect/EffectManager.h"
#include "game/core/pooler/Holder.h"
#include "game/core/pooler/Pooler.h"
#include "game/foundation/Instance.h"
#include "support/GameFixture.h"

namespace FrostlineTest {

// Test template part: puts two one-shot particle systems on its object (short) and a child (long).
class TestSparks : public Engine::Behaviour {
 public:
  float _RootLife = 0.2f;
  float _ChildLife = 0.6f;
  FL_FIELDS(_RootLife, _ChildLife)

 protected:
  // Both systems exist as soon as Awake ends but stay silent. Their different lifetimes leave a
  // period in which the root is dead and the child is still alive.
  void Awake() override {
    Make(gameObject(), _RootLife);
    Engine::GameObject* child = Engine::GameObject::Create("Child");
    child->transform()->SetParent(transform(), false);
    Make(child, _ChildLife);
  }

 private:
  // Looping off, no steady rate and one burst of four at time zero mean the system dies on its
  // own, about `life` seconds after it is played.
  static void Make(Engine::GameObject* go, float life) {
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->Stop(true);  // it started on Awake; the effect plays it when shown
    ps->loop = false;
    ps->duration = 0.05f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 4}};
    ps->startLifetime = life;
  }
};

// Remembers what its holder was handed.
class HolderProbe : public Engine::Behaviour {
 public:
  std::vector<Engine::Vector3> seen;

 protected:
  void Awake() override {
    // The holder has to be on the object before this runs, so the prefab lists it ahead of the
    // probe.
    GetComponent<Frostline::App::Pooler::IHolder>()
        ->ActivateObservable()
        .Subscribe([this](const Frostline::App::Pooler::Param& p) { seen.push_back(p.WorldPos); })
        .AddTo(*this);
  }
};

}  // namespace FrostlineTest

// Registration is what lets the inline prefabs name these classes in their "Type" entries.
FL_TYPE(FrostlineTest::TestSparks)
FL_TYPE(FrostlineTest::HolderProbe)

namespace {

using namespace Engine;
using Frostline::App::Manager::EffectManager;
using Frostline::App::Manager::EffectType;
using Frostline::App::Pooler::Holder;
using Frostline::App::Pooler::Param;

class PoolingTest : public FrostlineTest::GameFixture {
 protected:
  std::shared_ptr<Prefab> Inline(const char* json) {
    ContentStore& store = AssetSystem::Get().store();
    return Prefab::Parse(Json::parse(json), "inline.prefab", store, store.errors());
  }
  // Components whose Awake reads their fields are added while their object is inactive.
  template <class T>
  T* Inactive(const char* name) {
    GameObject* go = GameObject::Create(name);
    // Deactivating comes before AddComponent, so the caller can still set fields; its later
    // SetActive(true) lets Awake run.
    go->SetActive(false);
    return go->AddComponent<T>();
  }
};

TEST_F(PoolingTest, TenPreloadedLinesThenAnEleventhIsCreated) {
  auto* pooler = Inactive<Frostline::App::Pooler::Pooler>("Lines");
  pooler->_Template = Inline(R"({"Name": "Line", "Components": [
      {"Type": "Frostline.App.Pooler.Holder"}, {"Type": "FrostlineTest.HolderProbe"}]})");
  pooler->gameObject()->SetActive(true);
  Step(3);
  ASSERT_EQ(pooler->pool()->Count(), 10);
  ASSERT_EQ(pooler->transform()->childCount(), 10);

  // A set of pointers exposes a holder handed out twice: ten different ones give size 10, a repeat
  // gives less.
  std::set<Holder*> handed;
  for (int i = 0; i < 10; ++i) {
    Holder* h = pooler->Activate([i](Holder*) {
      Param p;
      p.WorldPos = Vector3(float(i), 0, 0);
      return p;
    });
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->gameObject()->activeSelf());
    // The probe has already seen this call's position when Activate returns, so x equals i.
    EXPECT_EQ(h->GetComponent<FrostlineTest::HolderProbe>()->seen.back().x, float(i));
    handed.insert(h);
  }
  EXPECT_EQ(handed.size(), 10u);
  EXPECT_EQ(pooler->pool()->Count(), 0);
  EXPECT_EQ(pooler->transform()->childCount(), 10) << "all ten were preloaded ones";

  // The pool is empty here, so the request can only be met by a new child, the eleventh.
  Holder* eleventh = pooler->Activate([](Holder*) { return Param{}; });
  ASSERT_NE(eleventh, nullptr);
  EXPECT_EQ(handed.count(eleventh), 0u);
  EXPECT_EQ(pooler->transform()->childCount(), 11);

  // A finished line goes back under the pooler, hidden; renting again gives it out once more.
  Holder* first = *handed.begin();
  // Moving it out first makes the parent check below prove that Finish brings it back.
  first->transform()->SetParent(nullptr, true);
  first->Finish();
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->transform()->parent(), pooler->transform());
  EXPECT_EQ(pooler->pool()->Count(), 1);
  // Counting it twice would let two renters receive the same holder.
  first->Finish();
  EXPECT_EQ(pooler->pool()->Count(), 1) << "a second finish before the next rent changes nothing";
  // It is the only holder in the pool, so it must be the one returned; an empty callback is
  // accepted.
  EXPECT_EQ(pooler->Activate({}), first);
}

TEST_F(PoolingTest, EffectReturnsOnlyWhenEveryParticleSystemIsDead) {
  auto* eft = Inactive<EffectManager>("EffectSystem");
  // The position in this list is the effect type, and the 2 is how many copies are preloaded.
  eft->_Templates = {{Inline(R"({"Name": "Burst", "Components": [
      {"Type": "FrostlineTest.TestSparks", "Fields": {"_RootLife": 0.2, "_ChildLife": 0.6}},
      {"Type": "Frostline.Core.Effect.EffectParticle"}]})"),
                      2}};
  eft->gameObject()->SetActive(true);
  ASSERT_EQ(Frostline::Instance::eft(), eft);
  ASSERT_EQ(eft->pool(0)->Count(), 2);

  EXPECT_EQ(eft->Activate(static_cast<int>(EffectType::Money), Vector3(0)), nullptr) << "no pool for type 1";
  EXPECT_EQ(eft->Activate(-1, Vector3(0)), nullptr);

  GameObject* go = eft->Activate(EffectType::PoseSuccess, Vector3(1, 2, 3));
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(eft->pool(0)->Count(), 1);

  // At 0.4 s the root's 0.2 s particles are gone, while the child's last until about 0.6 s.
  StepSeconds(0.4);  // the root's particles have died, the child's live on
  EXPECT_FALSE(go->GetComponent<ParticleSystem>()->IsAlive());
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(eft->pool(0)->Count(), 1);

  // At 0.8 s in total both systems are dead, so the object is hidden and the count goes from 1
  // back to 2.
  StepSeconds(0.4);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), eft->transform());
  EXPECT_EQ(eft->pool(0)->Count(), 2);

  // Under a parent the placement is local to it.
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  GameObject* local = eft->Activate(EffectType::PoseSuccess, parent->transform(), Vector3(0, 1, 0),
                                    Quaternion(1, 0, 0, 0), Vector3(2.0f));
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->transform()->parent(), parent->transform());
  // The parent at (10, 0, 0) plus the local offset (0, 1, 0) gives the world position (10, 1, 0).
  EXPECT_EQ(local->transform()->position(), Vector3(10, 1, 0));
  EXPECT_EQ(local->transform()->localScale(), Vector3(2.0f));
  EXPECT_TRUE(local->GetComponent<ParticleSystem>()->isPlaying()) << "shown again, it plays again";
}

TEST_F(PoolingTest, EffectManagerComesFromItsTemplate) {
  // No manager is built by hand here; the fixture's own one must have a pool for each type below
  // Max.
  auto* eft = Frostline::Instance::eft();
  ASSERT_NE(eft, nullptr);
  EXPECT_EQ(eft->poolCount(), static_cast<int>(EffectType::Max));
  GameObject* burst = eft->Activate(EffectType::Money, Vector3(0, 1, 0));
  ASSERT_NE(burst, nullptr);
  StepSeconds(1.0);
  EXPECT_FALSE(burst->activeSelf()) << "back in its pool once the sparks died";
  EXPECT_NE(eft->Activate(EffectType::PoseSuccess, Vector3(0)), nullptr);
}

}  // namespace
