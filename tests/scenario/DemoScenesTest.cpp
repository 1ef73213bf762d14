// The demonstration scenes as shipped: left alone, the gesture scene's tour makes every gesture
// component recognise its gesture; the route scene's walker follows the searched route over the
// random network to the goal; each one's corner button replaces it by the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SceneManager.h"
#include "game/core/scene/Changer.h"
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

// The corner button opens the other demonstration in place of this one through the scene manager,
// whose list then holds only the new scene; its overlay fades in, and back again.
TEST_F(DemoScenesTest, TheCornerButtonSwapsOneDemonstrationForTheOther) {
  ASSERT_NE(Engine::Scenes::Loader().LoadSceneNow("Gestures", Engine::LoadSceneMode::Single), nullptr);
  Step(2);
  for (const char* to : {"Route", "Gestures"}) {
    SCOPED_TRACE(to);
    auto* changer = Engine::FindObjectOfType<Frostline::App::Scene::Changer>();
    ASSERT_NE(changer, nullptr);
    EXPECT_EQ(changer->_Name, to);
    auto* button = changer->GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    Step(1);
    const bool toRoute = std::string(to) == "Route";
    for (int i = 0; i < 120 && (Engine::FindObjectOfType<Frostline::Sample::RouteWalk>() != nullptr) != toRoute; ++i)
      Step(1);
    StepSeconds(0.6);
    EXPECT_EQ(Engine::FindObjectOfType<Frostline::Sample::RouteWalk>() != nullptr, toRoute);
    EXPECT_EQ(Engine::FindObjectOfType<Frostline::Sample::GestureBoard>() != nullptr, !toRoute);
    EXPECT_EQ(Engine::Scenes::Loader().sceneCount(), 1);
    auto* scenes = Frostline::Instance::scene();
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->ActiveName(), to);
    EXPECT_EQ(scenes->LoadedSceneNum(), 1);
    EXPECT_TRUE(scenes->IsExist(to));
    auto* overlay = Engine::FindObjectOfType<Engine::CanvasGroup>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(overlay->alpha, 1.0f);
  }
}

}  // namespace
}  // namespace FrostlineTest
