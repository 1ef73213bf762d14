/*
 * Checks that a step of the world sets a label's transform scale from its font size and copies the
 * sort component's layer and order onto the text mesh.
 */
#include <gtest/gtest.h>

// (In its own file: the render module's and the UI module's TextAnchor cannot meet in one unit.)
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/core/TextMeshScalable.h"
#include "game/core/TextMeshSort.h"
#include "support/WorldFixture.h"

namespace {

using namespace Frostline::Utility;

using TextMeshLabelTest = FrostlineTest::WorldFixture;

TEST_F(TextMeshLabelTest, ScaleToCommonSizeAndSorting) {
  auto* parentGo = Engine::GameObject::Create("Parent");
  auto* mesh = parentGo->AddComponent<Engine::TextMesh>();
  mesh->fontSize = 64;
  auto* scalable = parentGo->AddComponent<TextMeshScalable>();
  auto* sort = parentGo->AddComponent<TextMeshSort>();
  sort->_SortingLayer = "UI";
  sort->_OrderInLayer = 5;

  auto* childGo = Engine::GameObject::Create("Child");
  childGo->transform()->SetParent(parentGo->transform(), false);
  childGo->AddComponent<Engine::TextMesh>()->fontSize = 32;
  childGo->AddComponent<TextMeshScalable>();

  auto* zeroGo = Engine::GameObject::Create("Zero");
  zeroGo->AddComponent<Engine::TextMesh>()->fontSize = 0;
  zeroGo->AddComponent<TextMeshScalable>()->SetFontScale(2.0f);
  Step();
  // The scale is the font scale times 12.8 over the font size: 12.8 / 64 = 0.2.
  EXPECT_NEAR(parentGo->transform()->localScale().x, 0.2f, 1e-6f);
  EXPECT_NEAR(parentGo->transform()->localScale().z, 0.2f, 1e-6f);
  // On its own, size 32 would give 12.8 / 32 = 0.4; below a parent that is already scaled it stays
  // at 1.
  EXPECT_FLOAT_EQ(childGo->transform()->localScale().x, 1.0f);  // the parent's scale applies
  // A font size of 0 counts as 12, which avoids dividing by zero: 2 * 12.8 / 12 is about 2.13.
  EXPECT_NEAR(zeroGo->transform()->localScale().y, 2.0f * 12.8f / 12.0f, 1e-6f);
  EXPECT_EQ(mesh->sortingLayerName, "UI");
  EXPECT_EQ(mesh->sortingOrder, 5);

  scalable->SetFontScale(0.5f);
  Step();
  // Half the font scale gives half the size: 0.5 * 12.8 / 64 = 0.1.
  EXPECT_NEAR(parentGo->transform()->localScale().x, 0.1f, 1e-6f);
}

}  // namespace
