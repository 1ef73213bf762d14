// The screen the keys act on is the one drawn in front: of shown screens on the same canvas order,
// the last in world order, whatever order they were made in, and it follows reordering and
// destruction at once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/shell/KeyNavigator.h"
#include "game/shell/UIBase.h"
#include "support/WorldFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::Presenter::KeyNavigator;
using Frostline::Core::UI::UIBase;

class KeyNavigatorScopeTest : public WorldFixture {};

TEST_F(KeyNavigatorScopeTest, TheFrontScreenIsTheLastInWorldOrderNotInCreationOrder) {
  Engine::GameObject* first = Engine::GameObject::Create("First");
  Engine::GameObject* second = Engine::GameObject::Create("Second");
  // Made in the opposite order to where they stand in the world.
  auto* back = second->AddComponent<UIBase>();
  auto* front = first->AddComponent<UIBase>();
  EXPECT_EQ(KeyNavigator::FindScope().screen, nullptr) << "neither is shown yet";
  back->Open();
  front->Open();
  EXPECT_EQ(KeyNavigator::FindScope().screen, back) << "Second stands after First";

  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(KeyNavigator::FindScope().screen, front) << "reordering changes what is in front";

  // A screen made later under a root that stands first is still behind.
  Engine::GameObject* child = Engine::GameObject::Create("Child");
  child->transform()->SetParent(second->transform());
  child->AddComponent<UIBase>()->Open();
  EXPECT_EQ(KeyNavigator::FindScope().screen, front);

  Engine::Object::DestroyImmediate(first);
  EXPECT_EQ(KeyNavigator::FindScope().screen, child->GetComponent<UIBase>()) << "a child comes after its parent";
  second->SetActive(false);
  EXPECT_EQ(KeyNavigator::FindScope().screen, nullptr) << "inactive screens are never in front";
}

TEST_F(KeyNavigatorScopeTest, ScreensOfAnotherWorldAreNotInScope) {
  auto* screen = Engine::GameObject::Create("Here")->AddComponent<UIBase>();
  screen->Open();
  ASSERT_EQ(KeyNavigator::FindScope().screen, screen);
  {
    Engine::World other;  // current while it lives
    EXPECT_EQ(KeyNavigator::FindScope().screen, nullptr);
  }
  EXPECT_EQ(KeyNavigator::FindScope().screen, screen);
}

}  // namespace
}  // namespace FrostlineTest
