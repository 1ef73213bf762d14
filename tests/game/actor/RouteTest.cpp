/*
 * Tests the network of route nodes: a controller numbers nodes as they register and stamps them
 * with its current group, links join them by number, and queries answer with the nearest node or
 * the shortest route. The fixture makes the controller first, since Node components register with
 * it through the shared instance and not through a reference. Most tests skip the components and
 * register bare node data, then compare routes by their numbers. Order matters throughout:
 * registration order settles ties in distance, and link order settles ties between routes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/actor/route/Controller.h"
#include "game/actor/route/Node.h"
#include "game/foundation/Instance.h"
#include "support/WorldFixture.h"

namespace {

using Engine::Vector3;
using Frostline::App::Route::Controller;
using Frostline::App::Route::NodeData;
using Frostline::App::Route::NodePtr;

class RouteTest : public FrostlineTest::WorldFixture {
 protected:
  RouteTest() { route_ = Engine::GameObject::Create("Route")->AddComponent<Controller>(); }

  // Registration fills in the number and group, so No means something only on the node returned.
  // Goals take the other entry point, which also lists them among the goal nodes.
  NodePtr Add(Vector3 pos, bool goal = false) {
    auto n = std::make_shared<NodeData>();
    n->Pos = pos;
    goal ? route_->RegisteredGoal(n) : route_->RegisteredNode(n);
    return n;
  }
  void Link(const NodePtr& a, const NodePtr& b) { route_->LinkNode(*a, *b); }
  static std::vector<int> Numbers(const std::vector<NodePtr>& route) {
    std::vector<int> out;
    for (const NodePtr& n : route) out.push_back(n->No);
    return out;
  }

  Controller* route_ = nullptr;
};

TEST_F(RouteTest, NodesRegisterFromTheirObjectsInCreationOrderAndGroups) {
  ASSERT_EQ(Frostline::Instance::route(), route_);
  std::vector<Frostline::App::Route::Node*> nodes;
  for (int i = 0; i < 3; ++i) {
    // Raised before the third node is made, so nodes 0 and 1 stay in group 0 and node 2 falls in
    // group 1.
    if (i == 2) route_->AddGroupNo();
    Engine::GameObject* go = Engine::GameObject::Create("Node");
    go->transform()->SetPosition({float(i), 0.0f, 2.0f});
    nodes.push_back(go->AddComponent<Frostline::App::Route::Node>());
  }
  // A goal draws its number from the same count as the other nodes, here 3, but belongs to no
  // group and gets -1.
  NodePtr goal = Add({9, 0, 9}, true);
  ASSERT_EQ(route_->_Nodes.size(), 4u);
  EXPECT_EQ(nodes[1]->GetNode()->No, 1);
  EXPECT_EQ(nodes[1]->GetNode()->Pos, Vector3(1, 0, 2));
  EXPECT_EQ(nodes[1]->GetNode()->GroupNo, 0);
  EXPECT_EQ(nodes[2]->GetNode()->GroupNo, 1);
  EXPECT_EQ(goal->No, 3);
  EXPECT_EQ(goal->GroupNo, -1);
  EXPECT_TRUE(goal->IsGoal);
  ASSERT_EQ(route_->_GoalNodes.size(), 1u);
  EXPECT_EQ(route_->GetNodeFromNo(3), goal);
  EXPECT_EQ(route_->GetNodeFromNo(7), nullptr);
}

TEST_F(RouteTest, LinksAreUndirectedAndKeptOnce) {
  NodePtr a = Add({0, 0, 0}), b = Add({1, 0, 0}), c = Add({2, 0, 0});
  Link(a, b);
  // The same link from the other end must add nothing, or a would hold 1, 1, 2 and searches would
  // walk the edge twice.
  Link(b, a);
  Link(a, c);
  EXPECT_EQ(a->LinkedNo, (std::vector<int>{1, 2}));
  EXPECT_EQ(b->LinkedNo, (std::vector<int>{0}));
  EXPECT_EQ(c->LinkedNo, (std::vector<int>{0}));
}

TEST_F(RouteTest, NearNodeQueries) {
  NodePtr a = Add({0, 0, 0});
  NodePtr b = Add({0, 0, 2});   // group 0
  route_->AddGroupNo();
  NodePtr c = Add({0, 0, -2});  // group 1, as near to a as b: b registered first wins ties
  NodePtr goal = Add({0, 0, 5}, true);

  EXPECT_EQ(route_->GetNearNode(Vector3(0, 0, 0.1f)), a);
  EXPECT_EQ(route_->GetNearNodeExcludeNode(*a), b) << "a tie goes to the node registered first";
  EXPECT_EQ(route_->GetNearNode(a->Pos, a.get()), b);
  // b shares group 0 with a, so c at distance 2 is next. Seen from c, group 1 drops out and a at 2
  // beats b at 4. From the goal nothing drops out, and b at 3 is nearest.
  EXPECT_EQ(route_->GetNearNodeExcludeGroup(*a), c);
  EXPECT_EQ(route_->GetNearNodeExcludeGroup(*c), a);
  EXPECT_EQ(route_->GetNearNodeExcludeGroup(*goal), b) << "a goal is group -1: every other node counts";
  EXPECT_EQ(route_->GetNearGoal(Vector3(0, 0, -100)), goal);
  // Ahead along +z: offset . dir >= 0.5, with dir unnormalised.
  EXPECT_EQ(route_->GetNearNode(Vector3(0, 0, 0.1f), Vector3(0, 0, 1)), b);
  EXPECT_EQ(route_->GetNearNode(Vector3(0, 0, 1.8f), Vector3(0, 0, 1)), goal) << "b is 0.2 ahead: too close";
  // The offset of 0.2 times a direction of length 3 gives 0.6, which passes the 0.5 bar, so b at
  // 0.2 beats the goal at 3.2.
  EXPECT_EQ(route_->GetNearNode(Vector3(0, 0, 1.8f), Vector3(0, 0, 3)), b) << "a longer dir lets b count";
  // Even the goal, the furthest along, gives 5 - 10 = -5, so no node passes and the answer is
  // null.
  EXPECT_EQ(route_->GetNearNode(Vector3(0, 0, 10), Vector3(0, 0, 1)), nullptr) << "every node behind";
}

TEST_F(RouteTest, NearNodeQueriesOnAnEmptyNetworkGiveNothing) {
  EXPECT_EQ(route_->GetNearNode(Vector3(0)), nullptr);
  EXPECT_EQ(route_->GetNearGoal(Vector3(0)), nullptr);
  // A lone node is its own only candidate, so leaving out either it or its group empties the
  // search.
  NodePtr only = Add({0, 0, 0});
  EXPECT_EQ(route_->GetNearNodeExcludeNode(*only), nullptr);
  EXPECT_EQ(route_->GetNearNodeExcludeGroup(*only), nullptr);
}

// A square with a diagonal: s(0) at the origin, the goal g(3) opposite. The long way round
// through a(1) ... and the short one through the diagonal's midpoint m(2).
//
//   a ------ g        s-a-g = 10 + 10
//   |      / |        s-m-g = 7.07 + 7.07 (shortest)
//   |    m   |        s-b-g = 10 + 10
//   |  /     |
//   s ------ b
TEST_F(RouteTest, TheShortestRouteIsFound) {
  // Numbers follow the order of declaration: s 0, a 1, m 2, g 3, b 4.
  NodePtr s = Add({0, 0, 0}), a = Add({0, 0, 10}), m = Add({5, 0, 5}), g = Add({10, 0, 10}, true),
          b = Add({10, 0, 0});
  Link(s, a);
  Link(a, g);
  Link(s, b);
  Link(b, g);
  Link(s, m);
  Link(m, g);
  // Adds a detour that must lose: from a, the way through m is 7.07 + 7.07 = 14.14 against 10
  // straight to g.
  Link(a, m);
  EXPECT_EQ(Numbers(route_->GetRoute(*s, *g)), (std::vector<int>{s->No, m->No, g->No}));
  EXPECT_EQ(Numbers(route_->GetRoute(*a, *g)), (std::vector<int>{a->No, g->No}));
  EXPECT_EQ(Numbers(route_->GetRoute(*g, *s)), (std::vector<int>{g->No, m->No, s->No})) << "links go both ways";
}

TEST_F(RouteTest, EqualRoutesGoToTheOneFoundFirstInLinkOrder) {
  // Both ways measure 20. b gets number 1 and a number 2, so a choice by node number would pick b
  // and fail the check.
  NodePtr s = Add({0, 0, 0}), b = Add({10, 0, 0}), a = Add({0, 0, 10}), g = Add({10, 0, 10}, true);
  Link(s, a);  // a is s's first link, though registered after b
  Link(s, b);
  Link(b, g);
  Link(a, g);
  EXPECT_EQ(Numbers(route_->GetRoute(*s, *g)), (std::vector<int>{s->No, a->No, g->No}));
}

TEST_F(RouteTest, RoutesThatCannotBeFound) {
  NodePtr s = Add({0, 0, 0}), a = Add({0, 0, 5}), g = Add({0, 0, 10}, true);
  Link(s, a);
  EXPECT_TRUE(route_->GetRoute(*s, *g).empty()) << "a goal with no links";
  EXPECT_EQ(Numbers(route_->GetRoute(*s, *s)), (std::vector<int>{s->No})) << "start is the goal";
  // A link to a number nobody holds, and a self link, lead nowhere; the real way still counts.
  a->LinkedNo.push_back(42);
  // Put in front so the search meets the self link before the link to a; following it would circle
  // on s.
  s->LinkedNo.insert(s->LinkedNo.begin(), s->No);
  EXPECT_TRUE(route_->GetRoute(*s, *g).empty());
  Link(a, g);
  EXPECT_EQ(Numbers(route_->GetRoute(*s, *g)), (std::vector<int>{s->No, a->No, g->No}));
}

TEST_F(RouteTest, TheSearchStoresAtMostAHundredRoutes) {
  // 150 equally long ways from s to g through one middle node each: every one is stored until
  // the cap, and the first stays the answer.
  NodePtr s = Add({0, 0, 0}), g = Add({0, 0, 10}, true);
  std::vector<NodePtr> middle;
  for (int i = 0; i < 150; ++i) {
    // Spreads the middle nodes evenly on a circle of radius 3 halfway between s and g, so each
    // lies the square root of 9 + 25, about 5.83, from both ends.
    const float a = 6.2831853f * float(i) / 150.0f;
    middle.push_back(Add({3.0f * std::cos(a), 3.0f * std::sin(a), 5.0f}));
    Link(s, middle.back());
    Link(middle.back(), g);
  }
  std::vector<Controller::CheckNodeData> passed;
  // Starts the search by hand, once for each of the 150 links of s. All calls share passed, so the
  // cap counts routes over the whole search, and each record begins with s as visited so that no
  // way leads back through it.
  for (int n : s->LinkedNo) {
    Controller::CheckNodeData record;
    record.CheckedNo = {s->No};
    route_->SearchRoute(passed, record, n, *g);
  }
  EXPECT_EQ(passed.size(), Controller::MaxRoutes);
  EXPECT_EQ(Numbers(route_->GetRoute(*s, *g)), (std::vector<int>{s->No, middle[0]->No, g->No}));
}

}  // namespace
