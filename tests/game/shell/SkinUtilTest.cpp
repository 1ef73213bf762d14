// Costume unlocks and the choice of the next bonus costume.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/actor/DontChangeMaterial.h"
#include "game/shell/SkinUtil.h"
#include "support/WorldFixture.h"

using namespace Frostline;
using Data::UnlockType;
using Frostline::App::Game::Shop::SkinUtil;
using Frostline::App::Manager::SkinData;

namespace {
// Fields are number, unlock type and order. The values separate the rules: 4 is the first Bonus
// entry but has the highest order, 6 and 7 tie on order 1, and 5 has order 0 like 8 but is bought
// with money, so it must never be picked.
const Data::CostumeList kCostumes({{0, UnlockType::None, 0},
                                   {4, UnlockType::Bonus, 2},
                                   {5, UnlockType::Money, 0},
                                   {6, UnlockType::Bonus, 1},
                                   {7, UnlockType::Bonus, 1},
                                   {8, UnlockType::Bonus, 0}});
}

TEST(SkinUtilTest, NextCostumeIsTheLockedBonusCostumeFirstByOrderThenListPosition) {
  SkinData skin;
  SkinUtil::SetNextCostume(skin, kCostumes);
  EXPECT_EQ(skin.NextCostumeNo, 8);
  // Written straight into Unlocks, so that only the choice made by SetNextCostume is under test,
  // not the bookkeeping of UnlockSkin.
  skin.Unlocks.push_back({Data::SkinType::Costume, 8});
  SkinUtil::SetNextCostume(skin, kCostumes);
  EXPECT_EQ(skin.NextCostumeNo, 6);  // 6 and 7 tie; 6 comes first in the list
  skin.Unlocks.push_back({Data::SkinType::Costume, 6});
  skin.Unlocks.push_back({Data::SkinType::Costume, 7});
  skin.Unlocks.push_back({Data::SkinType::Costume, 4});
  SkinUtil::SetNextCostume(skin, kCostumes);
  // With 8, 6, 7 and 4 owned no Bonus costume is left, and -1 stands for "none". Costume 5 is
  // still locked, but its Money type keeps it out.
  EXPECT_EQ(skin.NextCostumeNo, -1);
}

TEST(SkinUtilTest, UnlockAddsOnceWearsAndMovesTheNextCostumeOn) {
  SkinData skin;
  SkinUtil::UnlockSkin(skin, 8, &kCostumes);
  // The costume list is optional: with null the unlock is still recorded, and NextCostumeNo keeps
  // the 6 that the previous call worked out.
  SkinUtil::UnlockSkin(skin, 5, nullptr);
  EXPECT_EQ(skin.NextCostumeNo, 6);  // not recomputed without data
  // Unlocking 8 a second time must not add a duplicate entry, so the list stays at 8 and 5, yet
  // the call still has an effect: it puts 8 back on.
  SkinUtil::UnlockSkin(skin, 8, &kCostumes);
  ASSERT_EQ(skin.Unlocks.size(), 2u);
  EXPECT_EQ(skin.Unlocks[0].No, 8);
  EXPECT_EQ(skin.Unlocks[1].No, 5);
  EXPECT_EQ(skin.Unlocks[1].Type, Data::SkinType::Costume);
  EXPECT_EQ(skin.CostumeNo, 8);  // an owned costume is still worn again
}

namespace {
class SkinColorTest : public FrostlineTest::WorldFixture {
 protected:
  // Adds a child with its own renderer. The materials are shared pointers, so passing the same one
  // to several parts makes them share a single material object, which the one-copy check depends
  // on.
  Engine::MeshRenderer* Part(const char* name, Engine::GameObject* parent,
                             std::vector<std::shared_ptr<Engine::Material>> materials) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->sharedMaterials = std::move(materials);
    return r;
  }
};
}  // namespace

// One copy per material, shared by every renderer; only tint-shader copies take the colour; marked
// parts, inactive parts and the original materials stay as they were; empty slots stay empty.
TEST_F(SkinColorTest, SharedCopiesTintOnlyTheTintShaderAndSkipMarkedParts) {
  const Engine::Color red(1, 0, 0, 1);
  const Engine::Color grey(0.5f, 0.5f, 0.5f, 1);
  auto dress = Engine::Material::Create("Shaders/PoseColor");
  dress->SetColor(grey);
  auto hat = Engine::Material::Create("Shaders/Lit");
  hat->SetColor(grey);
  auto* model = Engine::GameObject::Create("Model");
  auto* torso = Part("Torso", model, {dress, hat});
  // The dress is in slot 0 of the torso but slot 1 here, behind an empty slot, so copies have to
  // be matched by material and not by slot position.
  auto* skirt = Part("Skirt", model, {nullptr, dress});
  auto* marked = Engine::GameObject::Create("Bow");
  marked->transform()->SetParent(model->transform(), false);
  // The marker sits on the parent while the renderer is on its child "Ribbon", so the exemption
  // has to reach down to descendants of a marked object.
  marked->AddComponent<Frostline::App::Game::Actor::DontChangeMaterial>();
  auto* bow = Part("Ribbon", marked, {dress});
  auto* hidden = Part("Spare", model, {dress});
  hidden->gameObject()->SetActive(false);

  SkinUtil::SetColor(model, red);
  // The slot counts are asserted first because the checks below index into both lists.
  ASSERT_EQ(torso->sharedMaterials.size(), 2u);
  ASSERT_EQ(skirt->sharedMaterials.size(), 2u);
  EXPECT_NE(torso->sharedMaterials[0], dress);
  EXPECT_EQ(torso->sharedMaterials[0], skirt->sharedMaterials[1]);  // one copy for both
  EXPECT_EQ(skirt->sharedMaterials[0], nullptr);
  EXPECT_EQ(torso->sharedMaterials[0]->color(), red);
  EXPECT_NE(torso->sharedMaterials[1], hat);
  EXPECT_EQ(torso->sharedMaterials[1]->color(), grey);  // another shader: copied, not tinted
  EXPECT_EQ(bow->sharedMaterials[0], dress);
  EXPECT_EQ(hidden->sharedMaterials[0], dress);
  EXPECT_EQ(dress->color(), grey);
}
