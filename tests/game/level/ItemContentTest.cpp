/*
 * Checks the shipped item content against the code that loads it. A generator placed beside a
 * straight course is activated and stepped, its spawned child is then hit or inspected, and the
 * results are read from the game controller that the item fixture provides. Heart materials and
 * heart sets are looked up directly through their holders, with the skater as the owner passed in.
 */
#include <gtest/gtest.h>

#include "ItemTestSupport.h"
#include "engine/path/PathCreator.h"
#include "engine/render/MeshRenderer.h"
#include "game/actor/Lanesmith.h"
#include "game/core/res/Holder.h"
#include "game/foundation/Define.h"
#include "game/level/gimmick/GoodHeart.h"
#include "game/level/gimmick/ItemGenerator.h"
#include "game/level/gimmick/Money.h"

namespace {

using namespace Engine;
using Frostline::App::Pose;
using namespace Frostline::App::Game::Gimmick;
namespace Path = Frostline::App::Define::Path;

class ItemContentTest : public FrostlineTest::ItemFixture {
 protected:
  // A straight course under a stage root, with a generator of this type beside it.
  ItemGenerator* Generator(ItemGenerator::Type type, Pose pose) {
    // Stage, course and path are built before the generator wakes, and both course and generator
    // hang under the same stage root.
    GameObject* stage = GameObject::Create("Stage");
    GameObject* course = GameObject::Create("Course");
    course->transform()->SetParent(stage->transform(), false);
    course->AddComponent<PathCreator>()->SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}));
    course->AddComponent<Frostline::App::Game::Actor::Lanesmith>();
    auto* gen = Item<ItemGenerator>("Generator");
    gen->transform()->SetParent(stage->transform(), false);
    gen->_Type = type;
    gen->_Pose = pose;
    gen->_Pos = 5.0f;
    // Activated last: Item() returns the component on an inactive object, so its start sees the
    // type, pose and position set above.
    gen->gameObject()->SetActive(true);
    return gen;
  }
};

TEST_F(ItemContentTest, ShippedTemplatesLoadByTypeAndWork) {
  ItemGenerator* coins = Generator(ItemGenerator::Type::Money, Pose::A);
  ItemGenerator* good = Generator(ItemGenerator::Type::Good, Pose::B);
  Step(2);
  ASSERT_EQ(coins->transform()->childCount(), 1);
  auto* coin = coins->transform()->GetChild(0)->gameObject()->GetComponent<Money>();
  ASSERT_NE(coin, nullptr);
  coin->OnHit(Hit());
  EXPECT_EQ(game_->Money(), 5) << "the shipped game data pays 5 a coin";

  ASSERT_EQ(good->transform()->childCount(), 1);
  auto* heart = good->transform()->GetChild(0)->gameObject()->GetComponent<GoodHeart>();
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->Pose(), Pose::B);
  EXPECT_EQ(heart->hearts().size(), 5u);
  // The maximum equals the five hearts of the one good item, so the coin generator has added
  // nothing to it.
  EXPECT_EQ(game_->HeartMax, 5);
  auto* model = heart->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->sharedMaterial(), nullptr);
  EXPECT_EQ(model->sharedMaterial()->color(), Color::FromHex(0x2EC4F1)) << "pose B of pose set 0";
}

TEST_F(ItemContentTest, HeartMaterialsAndSetsExistForEveryPoseSet) {
  // Four sets by three poses make twelve materials; the path is printed on failure to name the
  // absent one.
  for (int set = 0; set < 4; ++set) {
    for (Pose p : {Pose::A, Pose::B, Pose::C}) {
      EXPECT_NE(Frostline::App::Game::Res::MaterialHolder::Get(Path::Heart(p, set), skater_), nullptr)
          << Path::Heart(p, set);
    }
  }
  EXPECT_EQ(Frostline::App::Game::Res::TemplateArrayHolder::Get(Path::HeartSet, skater_).size(), 3u);
}

}  // namespace
