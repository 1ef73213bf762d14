#pragma once
// A keyframed animation of the local transforms of named descendants ("Body/ArmL"), one curve per
// channel component, with events at clip times. Format: docs/animation.md.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace Engine {

// A call made when playback passes `time`: Behaviour::OnAnimationEvent(function, argument).
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  std::string argument;
};

// Rest values of one animated transform, used for the components a clip leaves out.
struct TransformPose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
  Vector3 euler{0.0f};  // rotation as Euler degrees, for clips that key only some Euler angles
};

// Curves for one transform. An empty curve leaves that component at its rest value.
struct TransformTrack {
  enum class Rotation { None, Euler, Quaternion };

  std::string path;  // relative to the animated object; "" is the object itself
  std::array<AnimationCurve, 3> position;
  std::array<AnimationCurve, 4> rotation;  // Euler x, y, z in degrees, or quaternion x, y, z, w
  std::array<AnimationCurve, 3> scale;
  Rotation rotationMode = Rotation::None;

  // Asked for every track of every blended clip each frame: kept inline.
  bool hasPosition() const {
    return position[0].length() > 0 || position[1].length() > 0 || position[2].length() > 0;
  }
  bool hasScale() const { return scale[0].length() > 0 || scale[1].length() > 0 || scale[2].length() > 0; }
  bool hasRotation() const { return rotationMode != Rotation::None; }
  // Samples every animated channel at `time` (in seconds, already inside the clip).
  void Sample(float time, const TransformPose& rest, TransformPose& out) const;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0.0f;  // seconds; at least the last key or event time
  bool loop = false;    // default for states that do not say
  std::vector<TransformTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time

  // Sets `length` from the keys and events when it is shorter, and sorts the events.
  void Finish();

  // Reads a clip file; throws AnimationLoadError naming the file and the field.
  static std::shared_ptr<AnimationClip> Load(const std::string& path);
  // Same from JSON text; `source` names it in errors.
  static std::shared_ptr<AnimationClip> Parse(const std::string& text, const std::string& source);
};

}  // namespace Engine
