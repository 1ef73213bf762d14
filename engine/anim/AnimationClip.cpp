/*
 * Reads keyframed clips from JSON and samples their tracks into poses. Load goes through ReadFile,
 * Parse and ParseText to Clip, which fills the tracks by way of Channels and Curve and then calls
 * Finish, so a clip that comes back has sorted events and a length that covers its keys. Bad
 * content is thrown as AnimationLoadError with a field path built up on the way down, such as
 * "tracks[0].position.x[2]". Playback later calls TransformTrack::Sample, which takes unkeyed
 * components from the rest pose.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/anim/AnimationJson.h"
#include "engine/anim/AnimationLoadError.h"

namespace Engine {

using nlohmann::json;

namespace {
// Quat::Euler (z, then x, then y) written out with half-angle sines: clips convert many keys a frame.
Quaternion EulerToQuaternion(float x, float y, float z) {
  // Quaternions are built from half angles: y = 90 alone gives sy = cy = 0.707, and so w = y =
  // 0.707 and x = z = 0.
  const float hx = x * kDeg2Rad * 0.5f;
  const float hy = y * kDeg2Rad * 0.5f;
  const float hz = z * kDeg2Rad * 0.5f;
  const float sx = std::sin(hx), cx = std::cos(hx);
  const float sy = std::sin(hy), cy = std::cos(hy);
  const float sz = std::sin(hz), cz = std::cos(hz);
  return Quaternion(cx * cy * cz + sx * sy * sz, cy * sx * cz + cx * sy * sz, cx * sy * cz - cy * sx * sz,
                    cx * cy * sz - sx * sy * cz);
}
}  // namespace

// Writes position, scale and rotation of out whether or not the track keys them, so the caller has
// to ask hasPosition, hasRotation and hasScale which parts to use. A track that keys only position
// x takes y and z from rest. out.euler is left as it was.
void TransformTrack::Sample(float time, const TransformPose& rest, TransformPose& out) const {
  auto channel = [time](const AnimationCurve& c, float restValue) {
    return c.length() > 0 ? c.Evaluate(time) : restValue;
  };
  for (int i = 0; i < 3; ++i) {
    out.position[i] = channel(position[static_cast<size_t>(i)], rest.position[i]);
    out.scale[i] = channel(scale[static_cast<size_t>(i)], rest.scale[i]);
  }
  switch (rotationMode) {
    case Rotation::Euler:
      // A missing angle must come from rest.euler, since it cannot be read off a single component
      // of the rest quaternion.
      out.rotation = EulerToQuaternion(channel(rotation[0], rest.euler.x), channel(rotation[1], rest.euler.y),
                                       channel(rotation[2], rest.euler.z));
      break;
    case Rotation::Quaternion: {
      // The curves are stored as x, y, z, w, while the constructor takes w first.
      const Quaternion q(channel(rotation[3], rest.rotation.w), channel(rotation[0], rest.rotation.x),
                         channel(rotation[1], rest.rotation.y), channel(rotation[2], rest.rotation.z));
      // Each component is interpolated on its own, so between keys the length drifts from 1 and
      // has to be scaled back. Where all four come close to zero, as halfway from q to -q, there
      // is no direction left to scale and the rest rotation is used.
      const float len = glm::length(q);
      out.rotation = len > kEpsilon ? q / len : rest.rotation;
      break;
    }
    case Rotation::None:
      out.rotation = rest.rotation;
      break;
  }
}

// Has to run after the last track and event are in, as it looks at all of them.
void AnimationClip::Finish() {
  // Stable, so events with equal times keep the order they were added in.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  float end = 0.0f;
  for (const TransformTrack& t : tracks) {
    for (const auto* set : {&t.position[0], &t.position[1], &t.position[2], &t.rotation[0], &t.rotation[1],
                            &t.rotation[2], &t.rotation[3], &t.scale[0], &t.scale[1], &t.scale[2]}) {
      end = std::max(end, set->endTime());
    }
  }
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  // Only lengthens: with a last key at 1.5, a length of 1 becomes 1.5, while 2 stays 2. As end
  // starts at 0, a negative length in the file is raised to at least 0.
  length = std::max(length, end);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
  return Parse(AnimationJson::ReadFile(path), path);
}

// source is used for error messages alone and is not opened here.
std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& source) {
  return AnimationJson::Clip(AnimationJson::ParseText(text, source), source, "");
}

namespace AnimationJson {

namespace {

// Keeps a leading dot out of paths at the top of a file: "loop" stays "loop", while "tracks[0]"
// and "scale" give "tracks[0].scale".
std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }

[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& problem) {
  throw AnimationLoadError(source, field, problem);
}

// Takes whole and fractional numbers alike, but not a number written as a string.
float Number(const json& j, const std::string& source, const std::string& field) {
  if (!j.is_number()) Fail(source, field, "expected a number");
  return j.get<float>();
}

}  // namespace

// Reduces the accepted shapes to one array of keys, then fills in slopes for the keys that gave
// none. A problem in any key throws, so no partly read curve is returned.
AnimationCurve Curve(const json& j, const std::string& source, const std::string& field) {
  if (j.is_number()) return AnimationCurve(std::vector<Keyframe>{Keyframe(0.0f, j.get<float>())});
  AnimationCurve::TangentMode mode = AnimationCurve::TangentMode::Smooth;
  // Points into j, either at the bare array or at the "keys" of the object form, so that one loop
  // reads both.
  const json* keys = &j;
  if (j.is_object()) {
    if (j.contains("tangents")) {
      const std::string m = j["tangents"].is_string() ? j["tangents"].get<std::string>() : "";
      if (m == "linear") {
        mode = AnimationCurve::TangentMode::Linear;
      } else if (m != "smooth") {
        Fail(source, Join(field, "tangents"), "expected \"smooth\" or \"linear\"");
      }
    }
    if (!j.contains("keys")) Fail(source, field, "a curve object needs \"keys\"");
    keys = &j["keys"];
  }
  if (!keys->is_array() || keys->empty())
    Fail(source, field, "expected a number, or a non-empty array of keys");
  // Keys given as [time, value] get automatic tangents; objects may carry their own.
  std::vector<Keyframe> frames;
  // Runs parallel to frames, so each branch below must add to both.
  std::vector<bool> explicitTangents;
  for (size_t i = 0; i < keys->size(); ++i) {
    const json& k = (*keys)[i];
    const std::string kf = field + "[" + std::to_string(i) + "]";
    if (k.is_array()) {
      if (k.size() != 2) Fail(source, kf, "a key array is [time, value]");
      frames.emplace_back(Number(k[0], source, kf), Number(k[1], source, kf));
      explicitTangents.push_back(false);
    } else if (k.is_object()) {
      if (!k.contains("time") || !k.contains("value")) Fail(source, kf, "a key needs \"time\" and \"value\"");
      Keyframe key(Number(k["time"], source, kf + ".time"), Number(k["value"], source, kf + ".value"));
      // One given slope is enough to make the key explicit: the other then keeps what the Keyframe
      // constructor set and gets no automatic value.
      const bool own = k.contains("inTangent") || k.contains("outTangent");
      if (k.contains("inTangent")) key.inTangent = Number(k["inTangent"], source, kf + ".inTangent");
      if (k.contains("outTangent")) key.outTangent = Number(k["outTangent"], source, kf + ".outTangent");
      frames.push_back(key);
      explicitTangents.push_back(own);
    } else {
      Fail(source, kf, "a key is [time, value] or an object");
    }
  }
  // Equal times are refused as well: [[0, 0], [0.5, 1], [0.5, 2]] fails at the third key. A single
  // key passes, because the loop starts at 1.
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].time <= frames[i - 1].time) Fail(source, field, "key times must increase");
  }
  // Slopes are computed on a copy that holds all keys, explicit ones included, and only the keys
  // without slopes of their own take the result over.
  AnimationCurve automatic(frames);
  automatic.SetTangents(mode);
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!explicitTangents[i]) {
      frames[i].inTangent = automatic[static_cast<int>(i)].inTangent;
      frames[i].outTangent = automatic[static_cast<int>(i)].outTangent;
    }
  }
  return AnimationCurve(std::move(frames));
}

namespace {

// Reads the curves of one channel into out, in the order of axes. Returns false with out untouched
// when the track lacks the channel. Without requireAll, an absent axis keeps its empty curve,
// which Sample reads as the rest value.
template <size_t N>
bool Channels(const json& track, const char* name, const char* const (&axes)[N],
              std::array<AnimationCurve, N>& out, const std::string& source, const std::string& field,
              bool requireAll) {
  if (!track.contains(name)) return false;
  const json& c = track[name];
  const std::string f = Join(field, name);
  if (!c.is_object()) Fail(source, f, "expected an object of curves by axis");
  // Checked before reading, so that a misspelt axis is reported and not taken for one left out.
  for (const auto& [key, value] : c.items()) {
    if (std::find(std::begin(axes), std::end(axes), key) == std::end(axes))
      Fail(source, f + "." + key, "unknown axis");
  }
  for (size_t i = 0; i < N; ++i) {
    if (c.contains(axes[i])) {
      out[i] = Curve(c[axes[i]], source, f + "." + axes[i]);
    } else if (requireAll) {
      Fail(source, f + "." + axes[i], "missing (a quaternion needs x, y, z and w)");
    }
  }
  return true;
}

}  // namespace

// Turns the JSON library's exceptions into AnimationLoadError, so callers have a single type to
// catch.
json ParseText(const std::string& text, const std::string& source) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    throw AnimationLoadError(source, "", std::string("not valid JSON: ") + e.what());
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AnimationLoadError(path, "", "cannot open the file");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Unknown keys of the clip and its tracks are errors, so a typing mistake does not quietly drop
// content.
std::shared_ptr<AnimationClip> Clip(const json& j, const std::string& source, const std::string& field) {
  if (!j.is_object()) Fail(source, field, "a clip is a JSON object");
  static const char* const kKnown[] = {"name", "length", "loop", "tracks", "events"};
  for (const auto& [key, value] : j.items()) {
    if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown)) {
      Fail(source, Join(field, key), "unknown field");
    }
  }
  auto clip = std::make_shared<AnimationClip>();
  if (j.contains("name")) {
    if (!j["name"].is_string()) Fail(source, Join(field, "name"), "expected a string");
    clip->name = j["name"].get<std::string>();
  }
  if (j.contains("length")) clip->length = Number(j["length"], source, Join(field, "length"));
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) Fail(source, Join(field, "loop"), "expected true or false");
    clip->loop = j["loop"].get<bool>();
  }
  if (j.contains("tracks")) {
    const json& tracks = j["tracks"];
    if (!tracks.is_array()) Fail(source, Join(field, "tracks"), "expected an array");
    for (size_t i = 0; i < tracks.size(); ++i) {
      const json& t = tracks[i];
      const std::string tf = Join(field, "tracks[" + std::to_string(i) + "]");
      if (!t.is_object()) Fail(source, tf, "a track is an object");
      for (const auto& [key, value] : t.items()) {
        if (key != "path" && key != "position" && key != "euler" && key != "rotation" && key != "scale") {
          Fail(source, tf + "." + key, "unknown field");
        }
      }
      TransformTrack track;
      if (t.contains("path")) {
        if (!t["path"].is_string()) Fail(source, tf + ".path", "expected a string");
        track.path = t["path"].get<std::string>();
      }
      static const char* const kXyz[] = {"x", "y", "z"};
      static const char* const kXyzw[] = {"x", "y", "z", "w"};
      // Read apart from track.rotation, because both forms would otherwise land in the same curves
      // before the pair can be refused.
      std::array<AnimationCurve, 3> euler;
      Channels(t, "position", kXyz, track.position, source, tf, false);
      Channels(t, "scale", kXyz, track.scale, source, tf, false);
      const bool hasEuler = Channels(t, "euler", kXyz, euler, source, tf, false);
      // All four are required, since Sample would fill a missing one from the rest rotation and so
      // mix two unrelated quaternions.
      const bool hasQuat = Channels(t, "rotation", kXyzw, track.rotation, source, tf, true);
      if (hasEuler && hasQuat) Fail(source, tf, "give \"euler\" or \"rotation\", not both");
      if (hasEuler) {
        // Only three of the four curves are used for angles; the last stays empty.
        for (size_t a = 0; a < 3; ++a) track.rotation[a] = std::move(euler[a]);
        track.rotationMode = TransformTrack::Rotation::Euler;
      } else if (hasQuat) {
        track.rotationMode = TransformTrack::Rotation::Quaternion;
      }
      clip->tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    const json& events = j["events"];
    if (!events.is_array()) Fail(source, Join(field, "events"), "expected an array");
    for (size_t i = 0; i < events.size(); ++i) {
      const json& e = events[i];
      const std::string ef = Join(field, "events[" + std::to_string(i) + "]");
      if (!e.is_object() || !e.contains("time") || !e.contains("function") || !e["function"].is_string()) {
        Fail(source, ef, "an event needs \"time\" and \"function\"");
      }
      AnimationEvent ev;
      ev.time = Number(e["time"], source, ef + ".time");
      ev.function = e["function"].get<std::string>();
      if (e.contains("argument")) {
        if (!e["argument"].is_string()) Fail(source, ef + ".argument", "expected a string");
        ev.argument = e["argument"].get<std::string>();
      }
      // Playback that starts at 0 and runs forward would not pass such a time.
      if (ev.time < 0.0f) Fail(source, ef + ".time", "must not be negative");
      clip->events.push_back(std::move(ev));
    }
  }
  clip->Finish();
  return clip;
}

}  // namespace AnimationJson

}  // namespace Engine
