/*
 * Plays a controller's state machine on a hierarchy of transforms. A Tick moves each layer's time
 * forward, collects the events passed, starts or ends cross-fades, writes the blended pose and
 * sends the events last, since receivers may destroy the object. The controller is only read; what
 * changes during play sits in params_ and layers_, indexed in step with it, and in bindings_,
 * which Rebind fills with targets and rest values before a pose is written. State times count
 * passes: 2.25 is a quarter into the third.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Floor, not truncation, so times below zero, as a negative speed can give, wrap into range too:
// Frac(-0.25) is 0.75.
float Frac(float x) { return x - std::floor(x); }
// Clips of no duration (a held pose) still take a second per pass, so exit times work on them.
float PassLength(const AnimationClip* clip) { return clip && clip->length > 0.0f ? clip->length : 1.0f; }
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// --- Controller ------------------------------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  // Has to come before Reset, which drops the old targets; without it the next Rebind would record
  // the animated pose as the rest pose.
  if (bound_) RestoreRestPose();
  controller_ = std::move(controller);
  Reset();
  // Before Awake the binding is left to Awake itself.
  if (controller_ && awoken()) Rebind();
}

// Goes back to the controller's defaults and forgets the bindings without touching a transform, so
// a caller that wants the rest pose back must restore it first. Pending events go too, as they
// point into clips of the controller they came from.
void Animator::Reset() {
  params_.clear();
  layers_.clear();
  bindings_.clear();
  pendingEvents_.clear();
  bound_ = false;
  if (!controller_) return;
  for (const AnimatorControllerParameter& p : controller_->parameters) {
    // Each parameter has a float, an integer and a bool slot whatever its type, and its index here
    // equals its index in the controller.
    Param v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    params_.push_back(v);
  }
  for (const AnimatorLayer& l : controller_->layers) {
    LayerRun run;
    run.current = l.defaultState;
    run.weight = l.weight;
    layers_.push_back(run);
  }
  // Room for a usual tick, so that collecting events seldom allocates; more than 8 still fit by
  // growing.
  pendingEvents_.reserve(8);
  // Room for the first pose's inputs now: an animator may first play in the middle of a stage.
  poseInputs_.reserve(layers_.size());
  poseParams_.reserve(params_.size());
}

// Looks up the target of each binding path and records its present local pose as the rest pose.
// Paths are resolved only here, so it has to be called again after the animated hierarchy changes.
void Animator::Rebind() {
  // Back to rest first, else a second Rebind would take an animated pose for the rest pose.
  if (bound_) RestoreRestPose();
  bindings_.clear();
  bound_ = false;
  if (!controller_ || !gameObject()) return;
  bindings_.resize(controller_->bindingPaths.size());
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const std::string& path = controller_->bindingPaths[i];
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    Binding& b = bindings_[i];
    b.target = t;
    // A path that finds nothing keeps its slot, so binding indices still match the controller;
    // code that touches targets skips it.
    if (!t) continue;
    b.rest.position = t->localPosition();
    b.rest.rotation = t->localRotation();
    b.rest.scale = t->localScale();
    b.rest.euler = t->localEulerAngles();
  }
  // Only channels some clip animates are written, so other code may move the rest.
  for (const AnimatorLayer& l : controller_->layers) {
    for (const AnimatorState& s : l.states) {
      for (const AnimatorMotion& m : s.motions) {
        // m.bindings[k] is the index of the binding that track k of the clip drives.
        for (size_t k = 0; k < m.bindings.size(); ++k) {
          const TransformTrack& track = m.clip->tracks[k];
          Binding& b = bindings_[static_cast<size_t>(m.bindings[k])];
          // Gathered over all states, so a channel that one clip animates is also written while
          // another state plays, which brings it back to rest there.
          b.animatesPosition = b.animatesPosition || track.hasPosition();
          b.animatesRotation = b.animatesRotation || track.hasRotation();
          b.animatesScale = b.animatesScale || track.hasScale();
        }
      }
    }
  }
  // -1 marks a state not examined yet; StateHoldsStill replaces it on first use.
  still_.clear();
  if (controller_) {
    for (const AnimatorLayer& l : controller_->layers) still_.emplace_back(l.states.size(), int8_t{-1});
  }
  // The new bindings hold no blended pose yet, so the next ApplyPose must not reuse one.
  poseKnown_ = false;
  bound_ = true;
}

void Animator::RestoreRestPose() {
  for (Binding& b : bindings_) {
    Transform* t = b.target.Get();
    if (!t) continue;
    if (b.animatesPosition) t->SetLocalPosition(b.rest.position);
    if (b.animatesRotation) t->SetLocalRotation(b.rest.rotation);
    if (b.animatesScale) t->SetLocalScale(b.rest.scale);
  }
}

void Animator::Awake() {
  if (controller_ && !bound_) Rebind();
}

void Animator::OnEnable() {
  if (World* w = gameObject()->world()) w->GetOrAddSystem<AnimatorSystem>().Register(*this);
}

void Animator::OnDisable() {
  if (World* w = gameObject()->world()) {
    // Looks the system up without creating it, as there is nothing to leave if it does not exist.
    if (auto* s = w->GetSystem<AnimatorSystem>()) s->Unregister(*this);
  }
}

// --- Parameters ------------------------------------------------------------------------------------

bool Animator::HasParameter(int32_t hash) const { return controller_ && controller_->HasParameter(hash); }

int Animator::parameterCount() const { return static_cast<int>(params_.size()); }

// Without a controller, or with a hash it does not have, the call is ignored. Only the float slot
// is written, while Conditions reads the integer slot for Int parameters, so the setter has to
// match the declared type.
void Animator::SetFloat(int32_t hash, float value) {
  const int i = controller_ ? controller_->FindParameter(hash) : -1;
  if (i >= 0) params_[static_cast<size_t>(i)].f = value;
}

void Animator::SetInteger(int32_t hash, int32_t value) {
  const int i = controller_ ? controller_->FindParameter(hash) : -1;
  if (i >= 0) params_[static_cast<size_t>(i)].i = value;
}

void Animator::SetBool(int32_t hash, bool value) {
  const int i = controller_ ? controller_->FindParameter(hash) : -1;
  if (i >= 0) params_[static_cast<size_t>(i)].b = value;
}

// A trigger is a bool that Fire clears: it stays set across ticks until a transition uses it or it
// is reset.
void Animator::SetTrigger(int32_t hash) { SetBool(hash, true); }
void Animator::ResetTrigger(int32_t hash) { SetBool(hash, false); }

// An unknown parameter reads as 0, just like one whose value is 0; HasParameter tells them apart.
float Animator::GetFloat(int32_t hash) const {
  const int i = controller_ ? controller_->FindParameter(hash) : -1;
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}

int32_t Animator::GetInteger(int32_t hash) const {
  const int i = controller_ ? controller_->FindParameter(hash) : -1;
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

bool Animator::GetBool(int32_t hash) const {
  const int i = controller_ ? controller_->FindParameter(hash) : -1;
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}

// --- States ----------------------------------------------------------------------------------------

const AnimatorState& Animator::StateOf(int layer, int state) const {
  // Does no range check: there must be a controller, and both indices must be valid.
  return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// A negative layer means search them all, and the first one that has the state wins. Returns the
// layer, or -1 if there is none, in which case state holds no usable index.
int Animator::ResolveLayer(int32_t stateHash, int layer, int* state) const {
  if (!controller_) return -1;
  if (layer >= 0) {
    *state = controller_->FindState(layer, stateHash);
    return *state >= 0 ? layer : -1;
  }
  for (int l = 0; l < layerCount(); ++l) {
    *state = controller_->FindState(l, stateHash);
    if (*state >= 0) return l;
  }
  return -1;
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  int state = -1;
  const int l = ResolveLayer(stateHash, layer, &state);
  if (l < 0) {
    Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string()) +
                 "': no such state to play (hash " + std::to_string(stateHash) + ")");
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(l)];
  // Ends a running cross-fade, even when the state is already current and keeps its time.
  run.next = -1;
  if (normalizedTime == kKeepTime) {
    // With kKeepTime, playing the current state again on every frame does not hold it at its
    // start; a different state begins at 0.
    if (run.current == state) return;
    normalizedTime = 0.0f;
  }
  run.current = state;
  run.currentTime = normalizedTime;
}

void Animator::CrossFade(int32_t stateHash, float seconds, int layer, float normalizedTime) {
  int state = -1;
  const int l = ResolveLayer(stateHash, layer, &state);
  if (l < 0 || seconds <= 0.0f) {
    // An unknown state goes this way too, so that Play logs the warning. A fade of zero seconds
    // must not be stored, because blending divides by fadeDuration.
    Play(stateHash, l < 0 ? layer : l, normalizedTime);
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(l)];
  // Replaces a fade already under way: its target is dropped, and the new fade starts from the
  // current state at full weight.
  run.next = state;
  run.nextTime = normalizedTime;
  run.fadeElapsed = 0.0f;
  run.fadeDuration = seconds;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount()) return info;
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = StateOf(layer, run.current);
  // A state has a single name hash, which answers for both fields.
  info.shortNameHash = info.fullPathHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = run.currentTime;
  // In seconds before any speed is applied; for a blend it changes with the blend parameter.
  info.length = StateLength(s);
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // Outside a cross-fade next is -1, which is no valid index, so a default info is returned.
  if (!IsInTransition(layer)) return info;
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = StateOf(layer, run.next);
  info.shortNameHash = info.fullPathHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = run.nextTime;
  info.length = StateLength(s);
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  // The base layer answers 1 whatever weight the controller stored for it, as BlendPose treats it.
  return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer <= 0 || layer >= layerCount()) return;  // the base layer always counts fully
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// --- Playback --------------------------------------------------------------------------------------

float Animator::MotionWeight(const AnimatorState& s, size_t m) const {
  // Blends linearly between the two motions whose thresholds enclose the parameter. With
  // thresholds 0, 1 and 3 and a value of 1.5, the second motion gets 0.75, the third 0.25 and the
  // first 0. Beyond either end the outermost motion takes all, and without a blend parameter the
  // first one does.
  const size_t n = s.motions.size();
  if (n <= 1 || s.blendParameter < 0) return m == 0 ? 1.0f : 0.0f;
  const float v = params_[static_cast<size_t>(s.blendParameter)].f;
  if (v <= s.motions.front().threshold) return m == 0 ? 1.0f : 0.0f;
  if (v >= s.motions.back().threshold) return m == n - 1 ? 1.0f : 0.0f;
  for (size_t i = 0; i + 1 < n; ++i) {
    const float a = s.motions[i].threshold;
    const float b = s.motions[i + 1].threshold;
    if (v < b) {
      // v has reached a and is below b here, so the divisor is above zero even if other thresholds
      // are equal.
      const float u = (v - a) / (b - a);
      if (m == i) return 1.0f - u;
      if (m == i + 1) return u;
      return 0.0f;
    }
  }
  return 0.0f;
}

// Seconds per pass, weighted like the pose: clips of 1 s at 0.75 and 0.6 s at 0.25 give 0.9 s, so
// blended clips stay in step. The result is above zero, since Advance divides by it.
float Animator::StateLength(const AnimatorState& s) const {
  if (s.motions.empty()) return 1.0f;
  float length = 0.0f;
  for (size_t m = 0; m < s.motions.size(); ++m)
    length += MotionWeight(s, m) * PassLength(s.motions[m].clip.get());
  return length > 0.0f ? length : 1.0f;
}

// Neither wraps nor clamps, because exit times and events need the passes counted. At speed 1, a
// dt of 0.1 in a state of 2 s adds 0.05.
float Animator::Advance(const AnimatorState& s, float normalized, float dt) const {
  return normalized + dt * s.speed * speed_ / StateLength(s);
}

// All conditions must hold, so an empty list passes. Triggers are only read here: a transition
// that fails on another condition leaves them set.
bool Animator::Conditions(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Param& p = params_[static_cast<size_t>(c.parameter)];
    // value serves the comparing modes; If and IfNot look at the bool slot instead.
    const bool isInt = controller_->parameters[static_cast<size_t>(c.parameter)].type ==
                       AnimatorControllerParameterType::Int;
    const float value = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = value > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = value < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = value == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = value != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Example for a looping state with exit time 0.9: going from 1.85 to 1.95 lifts the floor from 0
// to 1 and passes, while from 1.95 to 2.05 it stays at 1 and does not.
bool Animator::ExitReached(const AnimatorTransition& t, const AnimatorState& from, float prev,
                           float now) const {
  if (!t.hasExitTime) return true;
  // A looping state with an exit time inside one pass may leave on any pass, when it passes that
  // point; otherwise the exit time is a threshold.
  if (from.loop && t.exitTime < 1.0f) return std::floor(now - t.exitTime) > std::floor(prev - t.exitTime);
  // Stays true on later ticks, so the conditions may come true after the exit time. An exit time
  // of 2 waits for two full passes.
  return now >= t.exitTime;
}

// Takes the transition at once or begins its cross-fade; offset is the normalized time at which
// the destination starts.
void Animator::Fire(int layer, const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type ==
        AnimatorControllerParameterType::Trigger) {
      params_[static_cast<size_t>(c.parameter)].b = false;  // consumed by the transition it fired
    }
  }
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (t.duration <= 0.0f) {
    run.current = t.destination;
    run.currentTime = t.offset;
    // A next of -1 is what marks a layer as not fading.
    run.next = -1;
  } else {
    run.next = t.destination;
    run.nextTime = t.offset;
    run.fadeElapsed = 0.0f;
    run.fadeDuration = t.duration;
  }
}

// Gathers the events in the span from prev up to, but not including, now, so that consecutive
// ticks do not send one twice. Time that stands still or runs backwards sends none. The pointers
// kept lead into the clip, which must outlive them.
void Animator::CollectEvents(const AnimatorState& s, float prev, float now) {
  if (now <= prev || s.motions.empty()) return;
  // A blend sends the events of its heaviest clip only, so blended poses do not repeat them.
  size_t best = 0;
  float bestWeight = -1.0f;
  for (size_t m = 0; m < s.motions.size(); ++m) {
    const float w = MotionWeight(s, m);
    if (w > bestWeight) {
      bestWeight = w;
      best = m;
    }
  }
  const AnimationClip* clip = s.motions[best].clip.get();
  if (!clip || clip->events.empty()) return;
  const float len = PassLength(clip);
  for (const AnimationEvent& e : clip->events) {
    const float at = e.time / len;
    if (!s.loop) {
      // The time of a state that does not loop runs on past 1, so an event at the very end of the
      // clip, where at is 1, still gets its turn.
      if (prev <= at && at < now) pendingEvents_.push_back(&e);
      continue;
    }
    // Once per pass: every k with prev <= k + at < now.
    float k = std::max(0.0f, std::ceil(prev - at));
    // From 1.9 to 2.2 with at = 0.1, k starts at ceil(1.8) = 2, so the event at 2.1 is added once
    // and 3.1 lies outside. The guard limits one tick to 64 repeats of an event.
    for (int guard = 0; k + at < now && guard < 64; ++guard, k += 1.0f) pendingEvents_.push_back(&e);
  }
}

// Adds the weighted samples of one state to the sums in bindings_. BlendPose clears the sums
// beforehand and divides by the collected weights afterwards.
void Animator::Accumulate(const AnimatorState& s, float normalized, float weight) {
  if (weight <= 0.0f) return;
  TransformPose sample;
  for (size_t m = 0; m < s.motions.size(); ++m) {
    const float w = weight * MotionWeight(s, m);
    if (w <= 0.0f) continue;
    const AnimatorMotion& motion = s.motions[m];
    // The clip's own length and not PassLength, so a clip of no duration is read at time 0.
    const float len = motion.clip->length;
    const float time = (s.loop ? Frac(normalized) : std::clamp(normalized, 0.0f, 1.0f)) * len;
    for (size_t k = 0; k < motion.bindings.size(); ++k) {
      Binding& b = bindings_[static_cast<size_t>(motion.bindings[k])];
      if (!b.target) continue;
      const TransformTrack& track = motion.clip->tracks[k];
      track.Sample(time, b.rest, sample);
      if (track.hasPosition()) {
        b.position += w * sample.position;
        b.wPosition += w;
      }
      if (track.hasRotation()) {
        Vector4 q(sample.rotation.x, sample.rotation.y, sample.rotation.z, sample.rotation.w);
        const Quaternion& ref = b.final.rotation;
        // q and -q are the same rotation, but two similar samples of opposite sign would cancel
        // out in the sum. The pose below serves as the common reference.
        if (q.x * ref.x + q.y * ref.y + q.z * ref.z + q.w * ref.w < 0.0f) q = -q;  // same hemisphere
        b.rotation += w * q;
        b.wRotation += w;
      }
      if (track.hasScale()) {
        b.scale += w * sample.scale;
        b.wScale += w;
      }
    }
  }
}

// Scans the state's clips once and keeps the answer until the next Rebind.
bool Animator::StateHoldsStill(int layer, int state) {
  int8_t& known = still_[static_cast<size_t>(layer)][static_cast<size_t>(state)];
  if (known < 0) {
    // A curve of one key reads the same at every time.
    bool still = true;
    for (const AnimatorMotion& m : StateOf(layer, state).motions) {
      for (const TransformTrack& t : m.clip->tracks) {
        for (const auto* set : {&t.position, &t.scale}) {
          for (const AnimationCurve& c : *set) still = still && c.length() <= 1;
        }
        for (const AnimationCurve& c : t.rotation) still = still && c.length() <= 1;
      }
    }
    known = still ? 1 : 0;
  }
  return known == 1;
}

// Compares what BlendPose is about to read with what it read last time, and stores the new values.
// Storing goes on after the first difference, since a stale entry would spoil the next comparison.
bool Animator::SamePoseInputs() {
  // Where the clips of a state are read, as Accumulate reads them.
  auto at = [&](int layer, int state, float normalized) {
    // The running clock of such a state does not change its pose, so it counts as 0 and forces no
    // new blend.
    if (StateHoldsStill(layer, state)) return 0.0f;
    return StateOf(layer, state).loop ? Frac(normalized) : std::clamp(normalized, 0.0f, 1.0f);
  };
  bool same = poseKnown_ && poseInputs_.size() == layers_.size() && poseParams_.size() == params_.size();
  poseInputs_.resize(layers_.size());
  for (size_t l = 0; l < layers_.size(); ++l) {
    const LayerRun& run = layers_[l];
    const int layer = static_cast<int>(l);
    PoseInput in;
    in.current = run.current;
    in.next = run.next;
    in.weight = l == 0 ? 1.0f : run.weight;
    // A layer without weight is skipped by the blend, so its times stay at their defaults and
    // cannot count as a change.
    if (in.weight > 0.0f) {
      in.currentAt = at(layer, run.current, run.currentTime);
      if (run.next >= 0) {
        in.nextAt = at(layer, run.next, run.nextTime);
        in.fade = std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
      }
    }
    same = same && poseInputs_[l] == in;
    poseInputs_[l] = in;
  }
  poseParams_.resize(params_.size());
  for (size_t i = 0; i < params_.size(); ++i) {
    // Of the parameters only the float slots reach the pose, through MotionWeight; integers and
    // bools act on transitions alone.
    same = same && poseParams_[i] == params_[i].f;
    poseParams_[i] = params_[i].f;
  }
  poseKnown_ = true;
  return same;
}

void Animator::ApplyPose() {
  // An unchanged blend gives the pose of last time, which is written again all the same (other
  // code may have moved the bones since).
  if (!SamePoseInputs()) BlendPose();
  for (Binding& b : bindings_) {
    Transform* t = b.target.Get();
    if (!t) continue;
    if (b.animatesPosition) t->SetLocalPosition(b.final.position);
    if (b.animatesRotation) t->SetLocalRotation(b.final.rotation);
    if (b.animatesScale) t->SetLocalScale(b.final.scale);
  }
}

void Animator::BlendPose() {
  // Starting from rest, a channel that no playing clip animates ends at its rest value.
  for (Binding& b : bindings_) b.final = b.rest;
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& run = layers_[static_cast<size_t>(l)];
    const float layerWeight = l == 0 ? 1.0f : run.weight;
    if (layerWeight <= 0.0f) continue;
    for (Binding& b : bindings_) {
      // The sums belong to one layer; layers meet only in final.
      b.position = Vector3(0.0f);
      b.rotation = Vector4(0.0f);
      b.scale = Vector3(0.0f);
      b.wPosition = b.wRotation = b.wScale = 0.0f;
    }
    // A fade of 0.25 weighs the current state 0.75 and the next one 0.25. fadeDuration is not zero
    // here, as transitions without duration switch at once.
    const float fade = run.next >= 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f) : 0.0f;
    Accumulate(StateOf(l, run.current), run.currentTime, 1.0f - fade);
    if (run.next >= 0) Accumulate(StateOf(l, run.next), run.nextTime, fade);
    // Weight a layer's clips leave unclaimed falls back to the pose below (the rest on the base).
    for (Binding& b : bindings_) {
      if (b.wPosition > 0.0f) {
        // If at fade 0.25 only the next state animates the bone and puts x at 4, the sum is 1 and
        // the weight 0.25, so x becomes 4 * 0.25 plus 0.75 of the pose below. A weight above 1 is
        // averaged out by the division.
        const float w = std::min(b.wPosition, 1.0f);
        const Vector3 p = b.position / b.wPosition * w + b.final.position * (1.0f - w);
        b.final.position = glm::mix(b.final.position, p, layerWeight);
      }
      if (b.wScale > 0.0f) {
        const float w = std::min(b.wScale, 1.0f);
        const Vector3 s = b.scale / b.wScale * w + b.final.scale * (1.0f - w);
        b.final.scale = glm::mix(b.final.scale, s, layerWeight);
      }
      if (b.wRotation > 0.0f) {
        const float w = std::min(b.wRotation, 1.0f);
        const Quaternion& f = b.final.rotation;
        // A plain weighted sum, brought back to unit length below. Mixing in f works because
        // Accumulate turned the samples to its side.
        const Vector4 v = b.rotation / b.wRotation * w + Vector4(f.x, f.y, f.z, f.w) * (1.0f - w);
        const float len = glm::length(v);
        // When the parts cancel out there is no direction to keep, and the rotation below stays.
        if (len > kEpsilon) {
          const Quaternion q(v.w / len, v.x / len, v.y / len, v.z / len);
          b.final.rotation = layerWeight >= 1.0f ? q : glm::slerp(f, q, layerWeight);
        }
      }
    }
  }
}

// Calls the active behaviours of this object for each event, in the order collected.
void Animator::SendEvents() {
  if (pendingEvents_.empty()) return;
  // Receivers may swap the controller or destroy this object: keep the clips and watch the lifeline.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const std::shared_ptr<Lifeline> life = lifeline();
  GameObject* go = gameObject();
  // A receiver that swaps the controller empties pendingEvents_ through Reset, which ends this
  // loop after the current event.
  for (size_t e = 0; e < pendingEvents_.size(); ++e) {
    const AnimationEvent* ev = pendingEvents_[e];
    // The size is read again at each step, as a receiver may change the component list.
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      if (c->IsDestroying()) continue;
      auto* receiver = ComponentCast<Behaviour>(c);
      if (receiver && receiver->isActiveAndEnabled()) receiver->OnAnimationEvent(ev->function, ev->argument);
      // Once the object is gone no member may be touched, not even to clear the list.
      if (!life->alive) return;
    }
  }
  pendingEvents_.clear();
}

void Animator::Tick(float dt) {
  if (!controller_ || layers_.empty()) return;
  // Covers a controller that was set but not bound yet, as the pose needs targets and rest values.
  if (!bound_) Rebind();
  // A negative dt counts as no time passing; only a negative speed plays backwards.
  dt = std::max(dt, 0.0f);
  pendingEvents_.clear();
  for (int l = 0; l < layerCount(); ++l) {
    LayerRun& run = layers_[static_cast<size_t>(l)];
    // A layer without weight still advances and changes state, but sends no events.
    const bool audible = l == 0 || run.weight > 0.0f;
    const AnimatorState& current = StateOf(l, run.current);
    const float prev = run.currentTime;
    run.currentTime = Advance(current, prev, dt);
    if (audible) CollectEvents(current, prev, run.currentTime);
    if (run.next >= 0) {
      const AnimatorState& next = StateOf(l, run.next);
      const float nextPrev = run.nextTime;
      run.nextTime = Advance(next, nextPrev, dt);
      if (audible) CollectEvents(next, nextPrev, run.nextTime);
      run.fadeElapsed += dt;
      if (run.fadeElapsed >= run.fadeDuration) {
        // The new current state keeps the time it reached during the fade, so the pose does not
        // jump when the fade ends.
        run.current = run.next;
        run.currentTime = run.nextTime;
        run.next = -1;
      }
      continue;  // no new transition starts during a cross-fade
    }
    const AnimatorLayer& layer = controller_->layers[static_cast<size_t>(l)];
    const AnimatorTransition* fired = nullptr;
    // The first match wins, and these come before the state's own transitions, so their order in
    // the controller is their priority.
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
      // Otherwise a condition that stays true would start the same state over again and again.
      if (!t.canTransitionToSelf && t.destination == run.current) continue;
      if (Conditions(t) && ExitReached(t, current, prev, run.currentTime)) {
        fired = &t;
        break;
      }
    }
    if (!fired) {
      for (const AnimatorTransition& t : current.transitions) {
        if (Conditions(t) && ExitReached(t, current, prev, run.currentTime)) {
          fired = &t;
          break;
        }
      }
    }
    if (fired) Fire(l, *fired);
  }
  // Comes after all layers have moved and before the events, so receivers find this tick's pose in
  // place.
  ApplyPose();
  SendEvents();
}

void Animator::TickFrame() {
  // The mode only picks the clock; Tick itself works in plain seconds.
  Tick(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace Engine
