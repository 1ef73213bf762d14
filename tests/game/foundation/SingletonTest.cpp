/*
 * Checks how managers are found in the scene, created from a template on first request, reduced to
 * one when a second appears, and made again after being destroyed. Two small managers defined here
 * run on templates from the test fixtures folder, while the last test uses the shipped content to
 * reach the real managers. It also covers the player lookup, which goes by tag.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include "engine/assets/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/core/ResourceManager.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Singleton.h"
#include "support/GameFixture.h"

namespace FrostlineTest {

// A manager whose template puts it on an inactive child.
class NestedManager : public Frostline::Core::Singleton<NestedManager> {
 public:
  static constexpr std::string_view SingletonName = "NestedManager";
  int awakes = 0;

 protected:
  void Awake() override {
    // Set-up work belongs behind this guard, which holds for the instance that is kept; the
    // duplicate test expects its count to be exactly 1.
    if (GuardDuplicate()) ++awakes;
  }
};

// A manager with no template at all.
class OrphanManager : public Frostline::Core::Singleton<OrphanManager> {
 public:
  static constexpr std::string_view SingletonName = "OrphanManager";
};

}  // namespace FrostlineTest

// Registered so that a template can name this type; `OrphanManager` appears in no template and
// needs no entry.
FL_TYPE(FrostlineTest::NestedManager)

namespace {

using namespace Engine;
using Frostline::App::Manager::GameController;
using FrostlineTest::NestedManager;
using FrostlineTest::OrphanManager;

class SingletonTest : public FrostlineTest::GameFixture {
 protected:
  SingletonTest() : GameFixture(std::string(FROSTLINE_TEST_FIXTURES) + "/managers") {}
};

TEST_F(SingletonTest, CreatedFromTemplateEvenOnAnInactiveChild) {
  // `IsInstance` only asks and creates nothing, whereas `Instance` creates the manager when there
  // is none.
  EXPECT_FALSE(NestedManager::IsInstance());
  NestedManager* m = NestedManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "Holder");
  // The manager sits on an inactive object, and the next request must still find it and not build
  // another.
  EXPECT_FALSE(m->gameObject()->activeInHierarchy());
  EXPECT_TRUE(NestedManager::IsInstance());
  EXPECT_EQ(NestedManager::Instance(), m) << "asked again, the same one";
}

TEST_F(SingletonTest, NoSceneObjectAndNoTemplateGivesNothing) {
  EXPECT_EQ(OrphanManager::Instance(), nullptr);
  EXPECT_FALSE(OrphanManager::IsInstance());
}

TEST_F(SingletonTest, SecondManagerDestroysItsOwnObject) {
  GameObject* first = GameObject::Create("First");
  auto* a = first->AddComponent<NestedManager>();
  GameObject* second = GameObject::Create("Second");
  // These references turn false when their object is destroyed, so they can be tested after the
  // step, when the raw pointer to the duplicate would dangle.
  Ref<GameObject> firstRef(first);
  Ref<GameObject> secondRef(second);
  second->AddComponent<NestedManager>();
  Step();
  EXPECT_TRUE(firstRef);
  EXPECT_FALSE(secondRef) << "the duplicate removed itself";
  EXPECT_EQ(NestedManager::Instance(), a);
  EXPECT_EQ(a->awakes, 1);
}

TEST_F(SingletonTest, DestroyedInstanceIsFoundOrCreatedAnew) {
  NestedManager* m = NestedManager::Instance();
  ASSERT_NE(m, nullptr);
  // The manager sits on a child of the template, so the root is destroyed to remove the whole
  // copy.
  Object::DestroyImmediate(m->transform()->root()->gameObject());
  EXPECT_FALSE(NestedManager::IsInstance());
  NestedManager* again = NestedManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(NestedManager::IsInstance());
}

TEST_F(SingletonTest, PlayerIsLookedUpAnewEachTime) {
  GameObject* skater = GameObject::Create("Skater");
  skater->SetTag("Player");
  EXPECT_EQ(Frostline::Def::Player(), skater);
  Object::DestroyImmediate(skater);
  // A remembered pointer would dangle here; a new lookup gives null until another object carries
  // the tag.
  EXPECT_EQ(Frostline::Def::Player(), nullptr);
  GameObject* next = GameObject::Create("Skater2");
  next->SetTag("Player");
  EXPECT_EQ(Frostline::Def::Player(), next);
}

class ShippedManagersTest : public FrostlineTest::GameFixture {};

TEST_F(ShippedManagersTest, EveryAccessorReachesItsManager) {
  EXPECT_NE(Frostline::Instance::game(), nullptr);
  EXPECT_NE(Frostline::Instance::time(), nullptr);
  // The accessors below are dereferenced, so a null one has to end the test here.
  ASSERT_NE(Frostline::Instance::res(), nullptr);
  ASSERT_NE(Frostline::Instance::res()->AppSettings(), nullptr);
  EXPECT_FALSE(Frostline::Instance::res()->AppSettings()->Attribution.ApiKey.empty());
  ASSERT_NE(Frostline::Instance::save(), nullptr);
  EXPECT_NE(Frostline::Instance::save()->_DataSkin, nullptr);
  Frostline::Instance::SetGameMode(Frostline::App::GameMode::Bonus);
  EXPECT_EQ(GameController::GameMode, Frostline::App::GameMode::Bonus);
  // The game mode is static and outlives this test's world, so it is put back for the tests that
  // follow.
  Frostline::Instance::SetGameMode(Frostline::App::GameMode::Undefined);
}

}  // namespace
