// One frame of 50 animated figures (a 12-bone model each, blending three poses by a float
// parameter, with a looping clip's events), and its heap allocations (budget: none).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Bone paths relative to the figure's root, listed parent first. BM_Animator50Figures creates the
// bones in this order and finds each parent by its path, so a parent has to exist before its
// children come up. PoseClip writes the same strings as track paths, which keeps clips and figures
// matched.
const char* const kBones[] = {"Body",      "Body/Head",       "Body/ArmL",  "Body/ArmL/HandL",
                              "Body/ArmR", "Body/ArmR/HandR", "Body/LegL",  "Body/LegL/FootL",
                              "Body/LegR", "Body/LegR/FootR", "Body/Skirt", "Body/Hair"};

// Builds the JSON of a one-second looping clip with one track per bone. The amount scales only the
// rotation keys: 0.5 puts 20 at the middle key of x and the first key of z, while 0 leaves the
// bone unturned. The position keys are the same for every amount.
std::string PoseClip(float amount) {
  std::string tracks;
  for (const char* bone : kBones) {
    // JSON allows no trailing comma, so the separator goes in front of every track but the first.
    if (!tracks.empty()) tracks += ",";
    const std::string a = std::to_string(amount * 40.0f);
    tracks += std::string(R"({"path": ")") + bone + R"(", "euler": {"x": [[0, 0], [0.5, )" + a +
              R"(], [1, 0]], "z": [[0, )" + a +
              R"(], [1, 0]]}, "position": {"y": [[0, 0], [0.5, 0.1], [1, 0]]}})";
  }
  return R"({"length": 1, "loop": true, "tracks": [)" + tracks +
         R"(], "events": [{"time": 0.5, "function": "Step", "argument": "L"}]})";
}

// Splices three PoseClip objects into the blend tree as values, at thresholds 0, 0.5 and 1. The
// benchmark sets only Pose, so the IsJump transition stays untriggered and the figures remain in
// the blend.
std::shared_ptr<AnimatorController> Controller() {
  const std::string text =
      R"({"parameters": [{"name": "Pose", "type": "float"}, {"name": "IsJump", "type": "trigger"}],
    "layers": [{"states": [{"name": "Skate", "tag": "Move", "blendTree": {"parameter": "Pose", "children": [
      {"threshold": 0, "clip": )" +
      PoseClip(0.0f) + R"(},
      {"threshold": 0.5, "clip": )" +
      PoseClip(0.5f) + R"(},
      {"threshold": 1, "clip": )" +
      PoseClip(1.0f) + R"(}]}}],
      "anyStateTransitions": [{"to": "Skate", "conditions": [{"parameter": "IsJump"}], "duration": 0.2}]}]})";
  return AnimatorController::Parse(text, "bench.controller.json");
}

class Listener : public Behaviour {
 public:
  int steps = 0;
  void OnAnimationEvent(const std::string&, const std::string&) override { ++steps; }
};

void BM_Animator50Figures(benchmark::State& state) {
  World world;
  const auto controller = Controller();
  std::vector<Animator*> animators;
  for (int i = 0; i < 50; ++i) {
    GameObject* root = GameObject::Create("Figure");
    for (const char* bone : kBones) {
      const std::string path = bone;
      // "Body/ArmL/HandL" has its last slash at index 9, giving parent "Body/ArmL" and name
      // "HandL". "Body" has none, so it hangs directly under the figure's root.
      const size_t slash = path.find_last_of('/');
      Transform* parent =
          slash == std::string::npos ? root->transform() : root->transform()->Find(path.substr(0, slash));
      GameObject::Create(path.substr(slash == std::string::npos ? 0 : slash + 1))
          ->transform()
          ->SetParent(parent);
    }
    root->AddComponent<Listener>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    animators.push_back(animator);
  }
  // These frames run before the counter is read, which keeps first-frame work out of the per-frame
  // figure.
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
  const uint64_t before = FrostlineBench::AllocationCount();
  int64_t frames = 0;
  float pose = 0.0f;
  for (auto _ : state) {
    // Pose climbs by 0.01 a frame and restarts at 0 once it reaches 1, so about a hundred frames
    // sweep the whole blend range.
    pose = pose >= 1.0f ? 0.0f : pose + 0.01f;
    for (Animator* a : animators) a->SetFloat(Animator::StringToHash("Pose"), pose);
    world.Frame(1.0 / 60.0);
    ++frames;
  }
  const uint64_t allocations = FrostlineBench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_Animator50Figures)->Unit(benchmark::kMicrosecond);

}  // namespace
