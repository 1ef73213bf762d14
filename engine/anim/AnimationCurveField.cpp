// AnimationCurve as a content field. Either points with automatic smooth tangents,
//   [[0, 0], [0.5, 0.8], [1, 1]]
// or keys with explicit slopes,
//   {"Keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}
// ({"Points": [...], "Mode": "Linear"} gives linear tangents).
#include "engine/assets/FieldCodec.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {
namespace {

// Appends to out and stops at the first bad point, so after a failure out may hold the points
// before it. An empty array passes and adds none.
bool ReadPoints(const Json& j, std::vector<std::pair<float, float>>& out, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected an array of [time, value] points");
  for (const Json& p : j) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      return ctx.Fail("each point is [time, value]");
    }
    out.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  return true;
}

// Assigns curve only once the whole value has been read, so a failed read leaves the old one in
// place. An object with both "Points" and "Keys" is read by its points.
bool ReadCurve(const Json& j, AnimationCurve& curve, ReadContext& ctx) {
  if (j.is_array()) {
    std::vector<std::pair<float, float>> points;
    if (!ReadPoints(j, points, ctx)) return false;
    curve = AnimationCurve(points, AnimationCurve::TangentMode::Smooth);
    return true;
  }
  if (!j.is_object()) return ctx.Fail("expected points or {\"Keys\": [...]}");
  if (auto pts = j.find("Points"); pts != j.end()) {
    std::vector<std::pair<float, float>> points;
    if (!ReadPoints(*pts, points, ctx)) return false;
    auto mode = AnimationCurve::TangentMode::Smooth;
    if (auto m = j.find("Mode"); m != j.end()) {
      // A Mode that is not a string equals neither name and fails too.
      if (*m == "Linear") {
        mode = AnimationCurve::TangentMode::Linear;
      } else if (*m != "Smooth") {
        return ctx.Fail("Mode is Smooth or Linear");
      }
    }
    curve = AnimationCurve(points, mode);
    return true;
  }
  auto keys = j.find("Keys");
  if (keys == j.end() || !keys->is_array()) return ctx.Fail("expected \"Keys\" or \"Points\"");
  std::vector<Keyframe> out;
  for (const Json& k : *keys) {
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) {
      return ctx.Fail("each key needs time and value");
    }
    // A slope left out is 0, so {"time": 1, "value": 2} is a flat key; automatic slopes exist only
    // for points.
    out.emplace_back(k.value("time", 0.0f), k.value("value", 0.0f), k.value("inTangent", 0.0f),
                     k.value("outTangent", 0.0f));
  }
  curve = AnimationCurve(std::move(out));
  return true;
}

// Writes "Keys" whichever form the curve was read from. The slopes are already worked out by then,
// so reading them back needs no Mode.
Json WriteCurve(const AnimationCurve& curve, const WriteContext&) {
  Json keys = Json::array();
  for (const Keyframe& k : curve.keys()) {
    keys.push_back(
        {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  }
  return Json{{"Keys", keys}};
}

// The initializer does the registration, during static initialization.
[[maybe_unused]] const bool registered = FieldTypes::Register<AnimationCurve>(ReadCurve, WriteCurve);

}  // namespace
}  // namespace Engine
