// The demonstration scenes as shipped: left alone, the gesture scene's tour makes every gesture
// component recognise its gesture; the route scene's walker follows the searched route over the
// random network to the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/actor/route/Controller.h"
#include "game/foundation/Instance.h"
#include "game/samples/GestureBoard.h"
#include "game/samples/RouteWalk.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

class DemoScenesTest : public GameFixture {
 protected:
  DemoScenesTest() { Engine::Screen::SetSize(640, 1136); }
};

TEST_F(DemoScenesTest, TheGestureTourIsRecognisedByEveryGesture) {
  ASSERT_NE(Engine::Scenes::Loader().LoadSceneNow("Gestures", Engine::LoadSceneMode::Single), nullptr);
  auto* board = Engine::FindObjectOfType<Frostline::Sample::GestureBoard>();
  ASSERT_NE(board, nullptr);
  std::string seen;
  for (int i = 0; i < 60 * 12; ++i) {
    Step(1);
    for (const std::string& line : board->lines()) {
      if (seen.find(line) == std::string::npos) seen += line + "\n";
    }
  }
  for (const char* what : {"Drag2D start", "Drag2D end", "Touch2D up", "DoubleTouch2D down", "DoubleTouch2D up",
                           "Swipe left", "Swipe up", "LongTap", "DoubleClick down", "Tap at"}) {
    EXPECT_NE(seen.find(what), std::string::npos) << what << " in\n" << seen;
  }
}

TEST_F(DemoScenesTest, TheRouteWalkerFollowsTheSearchedRouteToTheGoal) {
  ASSERT_NE(Engine::Scenes::Loader().LoadSceneNow("Route", Engine::LoadSceneMode::Single), nullptr);
  Step(1);
  auto* walk = Engine::FindObjectOfType<Frostline::Sample::RouteWalk>();
  ASSERT_NE(walk, nullptr);
  auto* net = Frostline::Instance::route();
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->_Nodes.size(), 11u) << "ten random nodes and the goal";
  ASSERT_GE(walk->route().size(), 2u);
  EXPECT_TRUE(walk->route().back()->IsGoal);
  Engine::Transform* mover = walk->_Mover.Get();
  ASSERT_NE(mover, nullptr);
  // It steps onto every node of the route in turn and ends on the goal.
  size_t reached = 0;
  for (int i = 0; i < 60 * 30 && !walk->remaining().empty(); ++i) {
    Step(1);
    const size_t now = walk->route().size() - walk->remaining().size();
    if (now > reached) {
      const auto& node = walk->route()[now - 1];
      EXPECT_NEAR(mover->position().x, node->Pos.x, 1e-3f);
      EXPECT_NEAR(mover->position().z, node->Pos.z, 1e-3f);
      EXPECT_EQ(now, reached + 1) << "one node at a time";
      reached = now;
    }
  }
  EXPECT_EQ(reached, walk->route().size());
}

}  // namespace
}  // namespace FrostlineTest
