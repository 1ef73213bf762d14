#pragma once
// An animator controller asset: parameters with defaults and layers of states joined by
// transitions. Immutable once loaded; many animators may share one. Format: docs/animation.md.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

// Stable 32-bit FNV-1a hash of a parameter, state or tag name.
constexpr int32_t AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : int32_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = 0;  // index into the controller's parameters
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int destination = 0;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized time of the source state
  float duration = 0.0f;             // cross-fade, in seconds
  float offset = 0.0f;               // normalized time the destination starts at
  bool canTransitionToSelf = false;  // any-state transitions only
};

// One clip of a state, with the blend threshold it sits at in a 1D blend tree.
struct AnimatorMotion {
  std::shared_ptr<const AnimationClip> clip;
  std::vector<int> bindings;  // per clip track: index into the controller's binding paths
  float threshold = 0.0f;
};

struct AnimatorState {
  std::string name;
  int32_t nameHash = 0;
  std::string tag;
  int32_t tagHash = 0;
  float speed = 1.0f;
  bool loop = false;
  std::vector<AnimatorMotion> motions;  // one clip, or the blend tree's children by threshold
  int blendParameter = -1;              // float parameter index of a blend tree, else -1
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;  // overrides the layers below by this much (the base layer is always 1)
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController {
 public:
  // Turns a clip reference in a controller file into a clip (the asset store supplies its own).
  using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& reference)>;

  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorLayer> layers;
  // Every transform path any clip animates; motions refer to these by index.
  std::vector<std::string> bindingPaths;

  int FindParameter(int32_t hash) const;
  bool HasParameter(int32_t hash) const { return FindParameter(hash) >= 0; }
  int FindState(int layer, int32_t nameHash) const;

  // Fills each motion's bindings and the binding paths (after building a controller by hand).
  void ResolveBindings();

  // Reads a controller file. A clip is inline or a reference: "Assets/..." names a file under the
  // content folder, anything else is relative to the controller's folder. Throws
  // AnimationLoadError naming the file and the field.
  static std::shared_ptr<AnimatorController> Load(const std::string& path);
  static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& source,
                                                   const ClipResolver& resolver = nullptr);
};

}  // namespace Engine
