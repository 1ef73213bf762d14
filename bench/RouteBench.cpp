// The route network at 1,000 nodes, laid out as the route demonstration lays its network (random
// points in a box, chained in order of z, each also linked to its nearest other node, a goal after
// the last): the shortest-route search from the node nearest the start, and a near-node query.
// The search walks simple paths depth first and stops at 100 stored routes; these figures show
// what a network of this size costs (it is searched once, at set-up).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/actor/route/Controller.h"

using namespace Engine;
using Frostline::App::Route::Controller;
using Frostline::App::Route::NodeData;
using Frostline::App::Route::NodePtr;

namespace {

struct Network {
  Controller* route = nullptr;
  NodePtr start, goal;
};

Network Build(int count) {
  Network net;
  net.route = GameObject::Create("Route")->AddComponent<Controller>();
  std::mt19937 rng(31);
  std::uniform_real_distribution<float> x(-20.0f, 20.0f), z(0.0f, 400.0f);
  std::vector<NodePtr> nodes;
  for (int i = 0; i < count; ++i) {
    auto n = std::make_shared<NodeData>();
    n->Pos = {x(rng), 0.0f, z(rng)};
    nodes.push_back(n);
  }
  std::sort(nodes.begin(), nodes.end(), [](const NodePtr& a, const NodePtr& b) { return a->Pos.z < b->Pos.z; });
  for (const NodePtr& n : nodes) net.route->RegisteredNode(n);
  for (size_t i = 0; i + 1 < nodes.size(); ++i) net.route->LinkNode(*nodes[i], *nodes[i + 1]);
  for (const NodePtr& n : nodes) {
    if (NodePtr near = net.route->GetNearNodeExcludeNode(*n)) net.route->LinkNode(*n, *near);
  }
  net.goal = std::make_shared<NodeData>();
  net.goal->Pos = {0.0f, 0.0f, 410.0f};
  net.route->RegisteredGoal(net.goal);
  net.route->LinkNode(*nodes.back(), *net.goal);
  net.start = net.route->GetNearNode(Vector3(0.0f, 0.0f, -5.0f));
  return net;
}

void BM_RouteSearch(benchmark::State& state) {
  World world;
  const Network net = Build(static_cast<int>(state.range(0)));
  size_t length = 0;
  for (auto _ : state) {
    auto found = net.route->GetRoute(*net.start, *net.goal);
    length = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["route_nodes"] = static_cast<double>(length);
}
BENCHMARK(BM_RouteSearch)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RouteNearNode(benchmark::State& state) {
  World world;
  const Network net = Build(1000);
  float z = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(net.route->GetNearNode(Vector3(0.0f, 0.0f, z)));
    z = z > 400.0f ? 0.0f : z + 3.7f;
  }
}
BENCHMARK(BM_RouteNearNode)->Unit(benchmark::kMicrosecond);

}  // namespace
