/*
 * Follows one pooled trail line from being rented, through drawing and a short stop, to being
 * handed back. The holder passes the rent data on to the line, and its finish stream is counted to
 * show that the return happens once per rent. Time is advanced in steps of 0.01 s, so each
 * expected point and deadline can be worked out from the frame count.
 */
#include <gtest/gtest.h>

#include "ItemTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "game/core/effects/MoveLine.h"
#include "game/core/pooler/Holder.h"

namespace {

using namespace Engine;
using Frostline::App::Effect::MoveLine;
using Frostline::App::Effect::MoveLineData;
using Frostline::App::Pooler::Holder;
using Frostline::App::Pooler::Param;

class MoveLineTest : public FrostlineTest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    GameObject* go = GameObject::Create("Line");
    // Kept inactive until the components and their fields are set, so activation sees the finished
    // setup.
    go->SetActive(false);
    holder_ = go->AddComponent<Holder>();
    go->AddComponent<LineRenderer>();
    move_ = go->AddComponent<MoveLine>();
    // Both entries of each pair are equal, which leaves one possible outcome whichever entry is
    // used.
    move_->_Offset = {Vector3(0, 1, 0), Vector3(0, 1, 0)};
    move_->_OffsetSpinA = {Vector3(1, 0, 0), Vector3(1, 0, 0)};
    move_->_LifeTime = {0.35f, 0.35f};
    move_->_PoseBOffsetRateY = 2.0f;
    go->SetActive(true);
    holder_->OnFinishStream().Subscribe([this] { ++finished_; }).AddTo(*holder_);
    Step(1);
  }
  void Rent(int index) {
    MoveLineData data;
    data.Prov = hub_;
    data.Index = index;
    Param p;
    p.Asset = data;
    holder_->Activate(p);
  }
  Holder* holder_ = nullptr;
  MoveLine* move_ = nullptr;
  int finished_ = 0;
};

TEST_F(MoveLineTest, GainsAPointEveryTenthThenStopsAndReturnsHalfASecondLater) {
  SetPose(Frostline::App::Pose::B);
  data_->PoseColor = Color(1, 0, 0, 1);
  Rent(0);
  auto* line = holder_->GetComponent<LineRenderer>();
  MoveLine* move = move_;
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->endColor, Color(1, 0, 0, 1)) << "the pose colour";
  // The configured height 1 times the pose B rate 2 gives 2.
  EXPECT_EQ(move->offset(), Vector3(0, 2, 0)) << "line 0's height scaled for pose B";

  // At 100 frames per second the skater runs along +Z; the last point follows her.
  int frames = 0;
  // The cap of 100 frames turns a line that never leaves the trail state into a failed check
  // instead of an endless loop.
  while (move->status() == MoveLine::Status::Trail && frames < 100) {
    skater_->transform()->SetPosition(Vector3(0, 0, 0.1f * float(frames + 1)));
    Step(1, 0.01);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.01, 0.35, 0.015) << "stops drawing after its lifetime";
  // Points come at 0.1, 0.2 and 0.3 s on top of the first two; the lifetime of 0.35 s ends before
  // a sixth is due.
  EXPECT_EQ(line->positionCount(), 5) << "the first two, then one each 0.1 s";
  // The skater moves 0.1 m a frame, so the tolerance lets the last point lag by one frame and no
  // more.
  EXPECT_NEAR(line->positions.back().z, skater_->transform()->position().z, 0.11f);
  EXPECT_FLOAT_EQ(line->positions.back().y, 2.0f);

  // 45 frames are 0.45 s, just short of the stop; the next 7 bring it to 0.52 s, just past it.
  Step(45, 0.01);
  EXPECT_EQ(finished_, 0) << "still shown in its 0.5 s stop";
  Step(7, 0.01);
  EXPECT_EQ(finished_, 1) << "handed back to its pool";
  EXPECT_FALSE(move->following());
  Step(10, 0.01);
  EXPECT_EQ(finished_, 1);

  // A spin line takes its own offset, unscaled by the pose.
  Rent(1);
  EXPECT_EQ(move->offset(), Vector3(1, 0, 0));
}

}  // namespace
