#pragma once
// Plays an animator controller on its game object: parameters, layer state machines with
// cross-fades, 1D blend trees, the pose written to named descendants, and clip events sent to the
// behaviours on this object. The AnimatorSystem advances every enabled animator once per frame,
// after all behaviours' Update (so parameters written in Update act in the same frame) and before
// LateUpdate (so LateUpdate sees the new pose). Format and rules: docs/animation.md.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

struct AnimatorStateInfo {
  int32_t shortNameHash = 0;
  int32_t fullPathHash = 0;  // same as the short hash: states are not nested
  int32_t tagHash = 0;
  float normalizedTime = 0.0f;  // whole loops in the integer part; keeps growing past 1
  float length = 0.0f;          // seconds of one pass at speed 1
  float speed = 1.0f;
  bool loop = false;

  bool IsName(std::string_view name) const { return AnimatorHash(name) == shortNameHash; }
  bool IsTag(std::string_view tag) const { return AnimatorHash(tag) == tagHash; }
};

enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 1 };

class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  static constexpr int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

  // --- Controller --------------------------------------------------------------------------------
  // Swapping resets parameters to the new defaults, every layer to its default state, and the
  // transforms the old controller animated to the pose they had when bound.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Finds the animated descendants again (after the model under this object was replaced) and
  // takes their current local pose as the rest pose.
  void Rebind();

  // --- Parameters (by name hash; unknown hashes are ignored on write and read as 0/false) -----
  bool HasParameter(int32_t hash) const;
  int parameterCount() const;
  void SetFloat(int32_t hash, float value);
  void SetInteger(int32_t hash, int32_t value);
  void SetBool(int32_t hash, bool value);
  void SetTrigger(int32_t hash);
  void ResetTrigger(int32_t hash);
  float GetFloat(int32_t hash) const;
  int32_t GetInteger(int32_t hash) const;
  bool GetBool(int32_t hash) const;  // also reads a trigger's pending flag
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

  // --- States ------------------------------------------------------------------------------------
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Jumps to a state now. Layer -1 picks the first layer that has it. kKeepTime keeps the time of
  // a state that is already playing and starts any other at 0.
  void Play(int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  // Cross-fades to a state over `seconds`.
  void CrossFade(int32_t stateHash, float seconds, int layer = -1, float normalizedTime = 0.0f);
  void CrossFade(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = 0.0f) {
    CrossFade(StringToHash(stateName), seconds, layer, normalizedTime);
  }
  // During a cross-fade the current state is the one being left and the next the one entered.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  // Advances by `dt` seconds, applies the pose and sends events (the system calls this).
  void Tick(float dt);
  // Advances with this frame's delta for the update mode.
  void TickFrame();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
  };
  struct LayerRun {
    int current = 0;
    float currentTime = 0.0f;  // normalized
    int next = -1;
    float nextTime = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;
  };
  struct Binding {
    Ref<Transform> target;
    TransformPose rest;
    TransformPose final;
    Vector3 position{0.0f};
    Vector4 rotation{0.0f};
    Vector3 scale{0.0f};
    float wPosition = 0.0f;
    float wRotation = 0.0f;
    float wScale = 0.0f;
    bool animatesPosition = false;
    bool animatesRotation = false;
    bool animatesScale = false;
  };

  void Reset();
  void RestoreRestPose();
  int ResolveLayer(int32_t stateHash, int layer, int* state) const;
  const AnimatorState& StateOf(int layer, int state) const;
  float StateLength(const AnimatorState& s) const;
  // Weight of motion `m` of a state (1D blend by its parameter).
  float MotionWeight(const AnimatorState& s, size_t m) const;
  float Advance(const AnimatorState& s, float normalized, float dt) const;
  bool Conditions(const AnimatorTransition& t) const;
  bool ExitReached(const AnimatorTransition& t, const AnimatorState& from, float prev, float now) const;
  void Fire(int layer, const AnimatorTransition& t);
  void CollectEvents(const AnimatorState& s, float prev, float now);
  void Accumulate(const AnimatorState& s, float normalized, float weight);
  void ApplyPose();
  void BlendPose();
  // Whether the blended pose would come out as last time: the same states, clip times (or clips
  // that hold still), fades, weights and blend parameters. Notes this frame's inputs either way.
  bool SamePoseInputs();
  bool StateHoldsStill(int layer, int state);
  void SendEvents();

  struct PoseInput {
    int current = 0, next = -1;
    float currentAt = 0.0f, nextAt = 0.0f, fade = 0.0f, weight = 0.0f;
    bool operator==(const PoseInput&) const = default;
  };

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  std::vector<LayerRun> layers_;
  std::vector<Binding> bindings_;
  std::vector<const AnimationEvent*> pendingEvents_;
  bool bound_ = false;
  std::vector<PoseInput> poseInputs_;        // of the last pose blended
  std::vector<float> poseParams_;            // the float parameters then
  std::vector<std::vector<int8_t>> still_;   // per layer and state: -1 unknown, 0 moves, 1 holds still
  bool poseKnown_ = false;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace Engine
