// The shipped gate templates: boards whose cut-outs are whole and tell the three poses apart, and
// the template skater playing the gate test course end to end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/res/Holder.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/Silhouette.h"
#include "game/level/gimmick/SilhouetteContinuous.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using namespace Frostline::App::Game;
using Frostline::App::GameStatus;
namespace Path = Frostline::App::Define::Path;

class SilhouetteContentTest : public FrostlineTest::GameFixture {
 protected:
  void SetUp() override {
    // The loader is a static hook shared by the whole test program. It is set before any course is
    // spawned and cleared in TearDown() so that it doesn't carry over into other tests.
    Actor::Lanesmith::Loader = [](const std::string& key, GameObject& owner) {
      return Assets::Load<Prefab>(key, &owner);
    };
  }
  void TearDown() override { Actor::Lanesmith::Loader = nullptr; }
  // Gives null when the template can't be loaded, so callers assert before using the result.
  GameObject* Spawn(const std::string& key) {
    auto tpl = Assets::Load<Prefab>(key, nullptr);
    return tpl ? Instantiate(*tpl) : nullptr;
  }
};

// The cut-out of a board: its width at a height, from the board mesh's front cap.
struct CutOut {
  // The widths are distances from the centre line, so half of the figure's full width when it is
  // symmetric; widestAt is the height at which the greatest one was found.
  float top = 0.0f, widest = 0.0f, widestAt = 0.0f;
};

CutOut Measure(const ProceduralMeshDesc& desc) {
  // Outline points inside the board's frame are the figure's.
  CutOut c;
  for (const Vector2& p : desc.outline) {
    // Points further out than 1.2 belong to the frame and would otherwise always win as the
    // widest.
    if (std::abs(p.x) > 1.2f) continue;
    // Points at floor level are left out, and the top is taken only from points within 1.0 of the
    // centre.
    if (p.y > 0.01f && std::abs(p.x) < 1.0f) c.top = std::max(c.top, p.y);
    // Strictly greater, so of several equally wide points the first in outline order gives the
    // height.
    if (std::abs(p.x) > c.widest && p.y > 0.01f) {
      c.widest = std::abs(p.x);
      c.widestAt = p.y;
    }
  }
  return c;
}

TEST_F(SilhouetteContentTest, EveryPoseSetHasWholeBoardsWithTheThreePosesCutOut) {
  GameObject* owner = GameObject::Create("Owner");
  for (int set = 0; set < 4; ++set) {
    SCOPED_TRACE(set);
    const auto boards = Res::TemplateArrayHolder::Get(Path::Board(set), owner);
    const auto combos = Res::TemplateArrayHolder::Get(Path::ComboBoard(set), owner);
    const auto shadows = Res::TemplateArrayHolder::Get(Path::Shadow(set), owner);
    ASSERT_EQ(boards.size(), 3u);
    ASSERT_EQ(combos.size(), 3u);
    ASSERT_EQ(shadows.size(), 3u);
    CutOut cut[3];
    for (int pose = 0; pose < 3; ++pose) {
      for (const auto& tpl : {boards[size_t(pose)], combos[size_t(pose)], shadows[size_t(pose)]}) {
        ASSERT_TRUE(tpl);
        GameObject* go = Instantiate(*tpl);
        auto* filter = go->GetComponentInChildren<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->sharedMesh);
        // For an outline of 10 points the mesh needs 2 * 8 triangles for the caps and 2 * 10 for
        // the sides, 36 in all. A cap that was only partly triangulated falls short of that.
        const size_t n = filter->procedural().outline.size();
        // Both caps triangulated whole (n - 2 triangles each) plus two per side.
        EXPECT_EQ(filter->sharedMesh->triangleCount(), 2 * (n - 2) + 2 * n) << go->name();
        EXPECT_NE(go->GetComponentInChildren<Animator>(), nullptr);
        Object::DestroyImmediate(go);
      }
      GameObject* b = Instantiate(*boards[size_t(pose)]);
      // Only the plain board is measured; the combo board and the shadow are checked for a whole
      // mesh and an animator.
      cut[pose] = Measure(b->GetComponentInChildren<MeshFilter>()->procedural());
      const auto mat = b->GetComponentInChildren<MeshRenderer>()->sharedMaterial();
      ASSERT_NE(mat, nullptr);
      EXPECT_EQ(mat->color(),
                Assets::Load<Frostline::Data::DataGame>("DataGame", owner)->Player.PoseSetColors[size_t(set)].Array[size_t(pose)])
          << "the pose's colour";
      Object::DestroyImmediate(b);
    }
    // A: arms up (tallest, widest up high); B: arms out (widest, at shoulder height); C: crouched.
    EXPECT_GT(cut[0].top, cut[1].top);
    // The greatest reach lies above 1.8 for the raised arms, while for the spread arms it has to
    // lie between 1.45 and 1.65.
    EXPECT_GT(cut[0].widestAt, 1.8f);
    EXPECT_GT(cut[1].widest, cut[0].widest);
    EXPECT_NEAR(cut[1].widestAt, 1.55f, 0.1f);
    EXPECT_LT(cut[2].top, 1.6f);
  }
}

TEST_F(SilhouetteContentTest, TemplateSkaterPlaysTheGateCourse) {
  GameObject* course = Spawn("Assets/Stages/TestGates.prefab");
  ASSERT_NE(course, nullptr);
  GameObject* skater = Spawn("Assets/Prefabs/Game/Skater.prefab");
  ASSERT_NE(skater, nullptr);
  auto* hub = skater->GetComponent<Actor::Provider>();
  auto* data = hub->GetData<Actor::DataActor>();
  auto* mover = skater->GetComponent<Actor::Mover>();
  auto* single = course->transform()->Find("Gate")->gameObject()->GetComponent<Gimmick::Silhouette>();
  auto* combo = course->transform()->Find("ComboGate")->gameObject()->GetComponent<Gimmick::Silhouette>();
  auto* row = course->transform()->Find("Row")->gameObject()->GetComponent<Gimmick::SilhouetteContinuous>();
  ASSERT_TRUE(single && combo && row);
  Step(2);
  auto* game = Frostline::Instance::game();
  // The course's total is 19, and the last checks expect the same number to have been collected.
  EXPECT_EQ(game->HeartMax, 3 + 6 + 10);
  ASSERT_TRUE(combo->_IsCombo);

  // -1 means not sampled yet, which also makes the checks fail if the skater never gets that far.
  int poseAtCombo = -1, countAfterSingle = -1;
  bool sawCombo = false, sawSpin = false;
  game->SetSlider(0.0f);  // A for the single gate
  game->SetStatus(GameStatus::Play);
  // The cap of 3600 steps ends the loop for a skater who gets stuck, and the end point check then
  // fails.
  for (int i = 0; i < 60 * 60 && !mover->road().IsEndPoint; ++i) {
    const float d = mover->road().Dist();
    // Sampled once, on the first frame past 25 m, when the single gate is behind her and the pair
    // hasn't added to the count.
    if (d > 25.0f && countAfterSingle < 0) countAfterSingle = data->PoseSuccessCount;
    // Set again on each frame until the combo starts; after that the slider must stay at C.
    if (d > 25.0f && !sawCombo) game->SetSlider(0.5f);  // B for the first gate of the pair
    if (hub->Action() == Actor::Action::Combo) {
      if (!sawCombo) game->SetSlider(1.0f);  // C for the raised gate and then the row
      sawCombo = true;
      // Overwritten on each combo frame, so the last one counts. The first may still show the old
      // pose, as the slider has only just been moved.
      poseAtCombo = data->Pose;
    }
    // Remembered, because the spin may be over by the time the course ends.
    sawSpin = sawSpin || data->IsSpin;
    Step(1);
  }
  EXPECT_TRUE(mover->road().IsEndPoint);
  EXPECT_EQ(countAfterSingle, 1) << "a single gate counts once";
  EXPECT_TRUE(sawCombo);
  EXPECT_EQ(poseAtCombo, static_cast<int>(Frostline::App::Pose::C));
  EXPECT_EQ(combo->comboStage(), 2);
  // One success from the single gate and two from the pair make the three.
  EXPECT_TRUE(sawSpin) << "the combo pair counted twice: three successes start the fever";
  EXPECT_FALSE(row->wrongPose());
  EXPECT_EQ(game->HeartNum(), 19) << "every gate, the whole trail and the whole row paid";
  // Each coin pays five, so the trail leaves 15 and nothing else on the course adds money.
  EXPECT_EQ(game->Money(), 3 * 5) << "the trail's three coins";
}

}  // namespace
