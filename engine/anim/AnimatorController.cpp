/*
 * Turns a JSON animator controller into a checked object with parameters, layers, states and
 * transitions, whose cross references are stored as indices instead of names. Loading reads the
 * text, supplies a resolver for clip files and hands both to parsing, which fills a fresh
 * controller through a reader that throws at the first bad field. Order matters: parameters come
 * first because conditions and blend trees look them up, and within a layer the states come before
 * the transitions that point at them. Once the layers are complete, the track paths of all clips
 * are merged into one shared list, so motions that animate the same node share a slot.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/anim/AnimationJson.h"
#include "engine/anim/AnimationLoadError.h"
#include "engine/core/Application.h"

namespace Engine {

using nlohmann::json;

// Linear search that returns an index, or -1 when nothing matches. Conditions and blend trees
// store this index, so reordering parameters after parsing would make them point at the wrong one.
// While parsing, it sees just the parameters added so far.
int AnimatorController::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].nameHash == hash) return static_cast<int>(i);
  }
  return -1;
}

// The layer is range-checked here, so an out-of-range layer gives the same -1 as an unknown state.
// The result is an index within that layer alone.
int AnimatorController::FindState(int layer, int32_t nameHash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].nameHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

// Gives each distinct track path one slot, in order of first appearance. Entry k of a motion's
// bindings is the slot of track k in its clip. With clips animating {Hips, Spine} and then {Spine,
// Head}, the paths become Hips, Spine, Head and the bindings {0, 1} and {1, 2}. Both lists are
// cleared first, so running it again rebuilds them instead of appending. It must run again if
// clips or their tracks change.
void AnimatorController::ResolveBindings() {
  bindingPaths.clear();
  for (AnimatorLayer& layer : layers) {
    for (AnimatorState& state : layer.states) {
      for (AnimatorMotion& motion : state.motions) {
        motion.bindings.clear();
        if (!motion.clip) continue;
        for (const TransformTrack& track : motion.clip->tracks) {
          auto it = std::find(bindingPaths.begin(), bindingPaths.end(), track.path);
          // Insertion may reallocate and invalidate old iterators, so the returned one is kept for
          // the subtraction below.
          if (it == bindingPaths.end()) it = bindingPaths.insert(bindingPaths.end(), track.path);
          motion.bindings.push_back(static_cast<int>(it - bindingPaths.begin()));
        }
      }
    }
  }
}

namespace {

// Walks the JSON and fills `out`. It holds references only, so it must not outlive the arguments
// it was built from. Most methods return a parsed piece; Parameters and Layers append to the
// controller. The field strings passed down build a path such as layers[0].states[2].clip for
// error messages.
struct Reader {
  const std::string& source;
  const AnimatorController::ClipResolver& resolver;
  AnimatorController& out;

  // Never returns, which lets callers use a value right after a failed check and lets
  // value-returning methods end in a call to it.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw AnimationLoadError(source, field, problem);
  }
  // Refuses misspelled or misplaced keys instead of ignoring them. It also proves that the value
  // is an object, which the contains() and [] lookups made after it rely on.
  void Known(const json& j, const std::string& field, std::initializer_list<const char*> names) const {
    if (!j.is_object()) Fail(field, "expected an object");
    for (const auto& item : j.items()) {
      // Not a structured binding: lambdas may not capture those before C++20 compilers caught up.
      const std::string& key = item.key();
      if (std::none_of(names.begin(), names.end(), [&](const char* n) { return key == n; })) {
        // At the root the field is empty, so the key stands alone without a leading dot.
        Fail(field.empty() ? key : field + "." + key, "unknown field");
      }
    }
  }
  std::string String(const json& j, const std::string& field) const {
    if (!j.is_string()) Fail(field, "expected a string");
    return j.get<std::string>();
  }
  // JSON integers pass as well: 1 reads as 1.0f.
  float Number(const json& j, const std::string& field) const {
    if (!j.is_number()) Fail(field, "expected a number");
    return j.get<float>();
  }
  bool Bool(const json& j, const std::string& field) const {
    if (!j.is_boolean()) Fail(field, "expected true or false");
    return j.get<bool>();
  }

  // Accepts an inline clip object or a reference string. Only references need the resolver, so a
  // controller with inline clips alone can be parsed with an empty one.
  std::shared_ptr<const AnimationClip> Clip(const json& j, const std::string& field) const {
    if (j.is_object()) return AnimationJson::Clip(j, source, field);
    const std::string ref = String(j, field);
    if (!resolver) Fail(field, "clip references need a clip resolver");
    try {
      auto clip = resolver(ref);
      if (!clip) Fail(field, "unknown clip '" + ref + "'");
      return clip;
    } catch (const AnimationLoadError& e) {
      // Rethrows with the controller's source and field, so the message says which state or blend
      // child asked for the clip as well as what went wrong in it.
      Fail(field, std::string("clip '") + ref + "': " + e.what());
    }
  }

  void Parameters(const json& j) {
    if (!j.is_array()) Fail("parameters", "expected an array");
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string f = "parameters[" + std::to_string(i) + "]";
      const json& p = j[i];
      Known(p, f, {"name", "type", "default"});
      if (!p.contains("name") || !p.contains("type")) Fail(f, "a parameter needs \"name\" and \"type\"");
      AnimatorControllerParameter param;
      param.name = String(p["name"], f + ".name");
      param.nameHash = AnimatorHash(param.name);
      // Compares hashes, not names, because later lookups go by hash: two names with the same hash
      // would be indistinguishable.
      if (out.FindParameter(param.nameHash) >= 0)
        Fail(f + ".name", "duplicate parameter '" + param.name + "'");
      const std::string type = String(p["type"], f + ".type");
      const std::string df = f + ".default";
      if (type == "float") {
        param.type = AnimatorControllerParameterType::Float;
        if (p.contains("default")) param.defaultFloat = Number(p["default"], df);
      } else if (type == "int") {
        param.type = AnimatorControllerParameterType::Int;
        if (p.contains("default")) {
          // Stricter than Number: 2 is accepted, 2.0 is refused.
          if (!p["default"].is_number_integer()) Fail(df, "expected an integer");
          param.defaultInt = p["default"].get<int32_t>();
        }
      } else if (type == "bool") {
        param.type = AnimatorControllerParameterType::Bool;
        if (p.contains("default")) param.defaultBool = Bool(p["default"], df);
      } else if (type == "trigger") {
        param.type = AnimatorControllerParameterType::Trigger;
        // A trigger's pending flag is a bool, so its default shares the bool field.
        if (p.contains("default")) param.defaultBool = Bool(p["default"], df);
      } else {
        Fail(f + ".type", "expected \"float\", \"int\", \"bool\" or \"trigger\"");
      }
      out.parameters.push_back(std::move(param));
    }
  }

  // Resolves the parameter to an index, then checks the mode against that parameter's type, so a
  // mismatch fails at load. A missing mode counts as "if", which a float or int parameter then
  // refuses.
  AnimatorCondition Condition(const json& c, const std::string& f) const {
    Known(c, f, {"parameter", "mode", "value"});
    if (!c.contains("parameter")) Fail(f, "a condition needs \"parameter\"");
    const std::string name = String(c["parameter"], f + ".parameter");
    AnimatorCondition cond;
    cond.parameter = out.FindParameter(AnimatorHash(name));
    if (cond.parameter < 0) Fail(f + ".parameter", "undeclared parameter '" + name + "'");
    const auto type = out.parameters[static_cast<size_t>(cond.parameter)].type;
    const std::string mode = c.contains("mode") ? String(c["mode"], f + ".mode") : "if";
    const bool hasValue = c.contains("value");
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    if (mode == "if" || mode == "ifNot") {
      if (type != T::Bool && type != T::Trigger)
        Fail(f + ".mode", "\"" + mode + "\" needs a bool or trigger");
      if (type == T::Trigger && mode == "ifNot") Fail(f + ".mode", "a trigger condition is \"if\"");
      cond.mode = mode == "if" ? M::If : M::IfNot;
      return cond;
    }
    if (type == T::Trigger) Fail(f + ".mode", "a trigger condition is \"if\"");
    if (type == T::Bool) {
      if (mode != "equals" || !hasValue) Fail(f + ".mode", "a bool compares with \"equals\" and a \"value\"");
      // Comparing a bool is folded into the two flag modes: equals true becomes If, equals false
      // becomes IfNot, and no threshold is stored.
      cond.mode = Bool(c["value"], f + ".value") ? M::If : M::IfNot;
      return cond;
    }
    if (!hasValue) Fail(f, "\"" + mode + "\" needs a \"value\"");
    // Only float and int parameters get this far. Both keep the threshold as a float, so an int
    // compared with 3 stores 3.0f.
    cond.threshold = Number(c["value"], f + ".value");
    if (mode == "greater") {
      cond.mode = M::Greater;
    } else if (mode == "less") {
      cond.mode = M::Less;
    } else if (mode == "equals") {
      cond.mode = M::Equals;
    } else if (mode == "notEqual") {
      cond.mode = M::NotEqual;
    } else {
      Fail(f + ".mode", "expected \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
    }
    return cond;
  }

  // Searches one layer, so a transition can't lead into another layer. The layer's states must all
  // be parsed before this is called.
  int StateIndex(const AnimatorLayer& layer, const json& j, const std::string& f) const {
    const std::string name = String(j, f);
    for (size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == name) return static_cast<int>(i);
    }
    Fail(f, "unknown state '" + name + "'");
  }

  // `any` selects the allowed keys: a transition from any state has no "from" but may set
  // canTransitionToSelf. Omitted optional fields keep the defaults of AnimatorTransition.
  AnimatorTransition Transition(const AnimatorLayer& layer, const json& t, const std::string& f,
                                bool any) const {
    if (any) {
      Known(t, f,
            {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
    } else {
      Known(t, f, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset"});
    }
    if (!t.contains("to")) Fail(f, "a transition needs \"to\"");
    AnimatorTransition tr;
    tr.destination = StateIndex(layer, t["to"], f + ".to");
    if (t.contains("hasExitTime")) tr.hasExitTime = Bool(t["hasExitTime"], f + ".hasExitTime");
    if (t.contains("exitTime")) tr.exitTime = Number(t["exitTime"], f + ".exitTime");
    // Negative durations become 0, so -0.5 gives a change without a fade.
    if (t.contains("duration")) tr.duration = std::max(0.0f, Number(t["duration"], f + ".duration"));
    if (t.contains("offset")) tr.offset = Number(t["offset"], f + ".offset");
    if (t.contains("canTransitionToSelf"))
      tr.canTransitionToSelf = Bool(t["canTransitionToSelf"], f + ".canTransitionToSelf");
    if (t.contains("conditions")) {
      const json& cs = t["conditions"];
      if (!cs.is_array()) Fail(f + ".conditions", "expected an array");
      for (size_t i = 0; i < cs.size(); ++i)
        tr.conditions.push_back(Condition(cs[i], f + ".conditions[" + std::to_string(i) + "]"));
    }
    // With neither, nothing would decide when the transition fires.
    if (!tr.hasExitTime && tr.conditions.empty()) Fail(f, "a transition needs conditions or an exit time");
    return tr;
  }

  // Parses one state without its transitions, which Layers attaches later. A state may have no
  // motion, one from "clip", or several from "blendTree".
  AnimatorState State(const json& s, const std::string& f) const {
    Known(s, f, {"name", "tag", "speed", "loop", "clip", "blendTree"});
    if (!s.contains("name")) Fail(f, "a state needs \"name\"");
    AnimatorState state;
    state.name = String(s["name"], f + ".name");
    state.nameHash = AnimatorHash(state.name);
    if (s.contains("tag")) state.tag = String(s["tag"], f + ".tag");
    state.tagHash = AnimatorHash(state.tag);
    if (s.contains("speed")) state.speed = Number(s["speed"], f + ".speed");
    if (s.contains("clip") && s.contains("blendTree")) Fail(f, "give \"clip\" or \"blendTree\", not both");
    if (s.contains("clip")) {
      AnimatorMotion m;
      m.clip = Clip(s["clip"], f + ".clip");
      state.motions.push_back(std::move(m));
    } else if (s.contains("blendTree")) {
      const json& b = s["blendTree"];
      const std::string bf = f + ".blendTree";
      Known(b, bf, {"parameter", "children"});
      if (!b.contains("parameter") || !b.contains("children"))
        Fail(bf, "a blend tree needs \"parameter\" and \"children\"");
      const std::string pname = String(b["parameter"], bf + ".parameter");
      // The parameter's index is stored, so the parameters must already be parsed.
      state.blendParameter = out.FindParameter(AnimatorHash(pname));
      if (state.blendParameter < 0) Fail(bf + ".parameter", "undeclared parameter '" + pname + "'");
      if (out.parameters[static_cast<size_t>(state.blendParameter)].type !=
          AnimatorControllerParameterType::Float) {
        Fail(bf + ".parameter", "a blend tree needs a float parameter");
      }
      const json& children = b["children"];
      if (!children.is_array() || children.empty()) Fail(bf + ".children", "expected a non-empty array");
      for (size_t i = 0; i < children.size(); ++i) {
        const std::string cf = bf + ".children[" + std::to_string(i) + "]";
        Known(children[i], cf, {"clip", "threshold"});
        if (!children[i].contains("clip") || !children[i].contains("threshold")) {
          Fail(cf, "a child needs \"clip\" and \"threshold\"");
        }
        AnimatorMotion m;
        m.clip = Clip(children[i]["clip"], cf + ".clip");
        m.threshold = Number(children[i]["threshold"], cf + ".threshold");
        // Strictly rising thresholds keep the children sorted and leave no zero-width span between
        // neighbours. 0, 2, 5 passes; 0, 2, 2 fails at the third child.
        if (!state.motions.empty() && m.threshold <= state.motions.back().threshold) {
          Fail(cf + ".threshold", "thresholds must increase");
        }
        state.motions.push_back(std::move(m));
      }
    }
    // The first motion's clip decides the default, so a blend of a looping walk and a one-shot run
    // loops. An explicit "loop" overrides it. The empty test protects front() for states without
    // motion.
    state.loop = !state.motions.empty() && state.motions.front().clip->loop;
    if (s.contains("loop")) state.loop = Bool(s["loop"], f + ".loop");
    return state;
  }

  // Builds each layer in a local and appends it once complete. Within a layer, all states are read
  // before the default state and the transitions, so these may name a state that appears later in
  // the file.
  void Layers(const json& j) {
    if (!j.is_array() || j.empty()) Fail("layers", "expected a non-empty array");
    for (size_t li = 0; li < j.size(); ++li) {
      const std::string f = "layers[" + std::to_string(li) + "]";
      const json& l = j[li];
      Known(l, f, {"name", "weight", "defaultState", "states", "transitions", "anyStateTransitions"});
      AnimatorLayer layer;
      layer.name = l.contains("name") ? String(l["name"], f + ".name") : "Layer " + std::to_string(li);
      if (l.contains("weight")) layer.weight = Number(l["weight"], f + ".weight");
      // The first layer has full weight whatever the file says, though a given weight must still
      // be a number.
      if (li == 0) layer.weight = 1.0f;
      if (!l.contains("states") || !l["states"].is_array() || l["states"].empty()) {
        Fail(f + ".states", "a layer needs a non-empty array of states");
      }
      for (size_t si = 0; si < l["states"].size(); ++si) {
        AnimatorState s = State(l["states"][si], f + ".states[" + std::to_string(si) + "]");
        for (const AnimatorState& other : layer.states) {
          if (other.name == s.name)
            Fail(f + ".states[" + std::to_string(si) + "].name", "duplicate state '" + s.name + "'");
        }
        layer.states.push_back(std::move(s));
      }
      layer.defaultState =
          l.contains("defaultState") ? StateIndex(layer, l["defaultState"], f + ".defaultState") : 0;
      if (l.contains("transitions")) {
        const json& ts = l["transitions"];
        if (!ts.is_array()) Fail(f + ".transitions", "expected an array");
        for (size_t ti = 0; ti < ts.size(); ++ti) {
          const std::string tf = f + ".transitions[" + std::to_string(ti) + "]";
          // Checked here because "from" is read before Transition gets to validate the object's
          // keys.
          if (!ts[ti].is_object() || !ts[ti].contains("from")) Fail(tf, "a transition needs \"from\"");
          const int from = StateIndex(layer, ts[ti]["from"], tf + ".from");
          AnimatorTransition tr = Transition(layer, ts[ti], tf, false);
          // Transitions are stored with the state they leave, in file order. The index stays valid
          // because no states are added after this point.
          layer.states[static_cast<size_t>(from)].transitions.push_back(std::move(tr));
        }
      }
      if (l.contains("anyStateTransitions")) {
        const json& ts = l["anyStateTransitions"];
        if (!ts.is_array()) Fail(f + ".anyStateTransitions", "expected an array");
        for (size_t ti = 0; ti < ts.size(); ++ti) {
          // These belong to the layer, not to a state, since they have no single source.
          layer.anyStateTransitions.push_back(
              Transition(layer, ts[ti], f + ".anyStateTransitions[" + std::to_string(ti) + "]", true));
        }
      }
      out.layers.push_back(std::move(layer));
    }
  }
};

}  // namespace

// Returns a finished controller or throws; a partly filled one never reaches the caller. `source`
// labels errors and is not opened here. The resolver is called only while this runs.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                              const std::string& source,
                                                              const ClipResolver& resolver) {
  const json j = AnimationJson::ParseText(text, source);
  auto controller = std::make_shared<AnimatorController>();
  Reader r{source, resolver, *controller};
  r.Known(j, "", {"name", "parameters", "layers"});
  if (j.contains("name")) controller->name = r.String(j["name"], "name");
  // Must precede Layers: otherwise every condition and blend tree would fail with an undeclared
  // parameter.
  if (j.contains("parameters")) r.Parameters(j["parameters"]);
  if (!j.contains("layers")) r.Fail("layers", "missing");
  r.Layers(j["layers"]);
  // Needs the clips of all layers in place, so it comes last.
  controller->ResolveBindings();
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
  // "Assets/..." references are content keys; others are relative to the controller's folder.
  // One load shares each referenced clip between the states that name it.
  const size_t slash = path.find_last_of('/');
  // Keeps the trailing slash so a reference can be appended directly: "a/b/hero.json" gives
  // "a/b/". A path without a slash gives an empty folder, leaving references relative to the
  // working directory.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::map<std::string, std::shared_ptr<const AnimationClip>> cache;
  // Captures locals by reference, which is fine because Parse finishes using it before they go
  // away. The cache key is the reference as written, so two spellings of one file load two clips.
  ClipResolver resolver = [&](const std::string& reference) -> std::shared_ptr<const AnimationClip> {
    auto it = cache.find(reference);
    if (it != cache.end()) return it->second;
    std::string file;
    if (reference.rfind("Assets/", 0) == 0) {
      // Drops the 7 characters of "Assets/": "Assets/clips/run.json" becomes the content path plus
      // "/clips/run.json".
      file = Application::contentPath() + "/" + reference.substr(7);
    } else if (reference.rfind('/', 0) == 0) {
      // A leading slash marks an absolute path, used unchanged.
      file = reference;
    } else {
      file = folder + reference;
    }
    auto clip = AnimationClip::Load(file);
    // Reached only when loading didn't throw, so a failed clip leaves no entry.
    cache.emplace(reference, clip);
    return clip;
  };
  return Parse(AnimationJson::ReadFile(path), path, resolver);
}

}  // namespace Engine
