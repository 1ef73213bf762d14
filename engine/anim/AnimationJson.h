#pragma once
// Internal: JSON readers shared by the clip and controller loaders (errors name file and field).

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace Engine::AnimationJson {

nlohmann::json ParseText(const std::string& text, const std::string& source);
std::string ReadFile(const std::string& path);
// Reads a clip object; `field` is its place in the file ("" at the top, "layers[0].states[2].clip").
// Reads a curve: a number (constant), [[time, value], ...] (smooth), or {"tangents": "smooth" |
// "linear", "keys": [...]} with keys as pairs or {"time", "value", "inTangent", "outTangent"}.
AnimationCurve Curve(const nlohmann::json& j, const std::string& source, const std::string& field);
std::shared_ptr<AnimationClip> Clip(const nlohmann::json& j, const std::string& source,
                                    const std::string& field);

}  // namespace Engine::AnimationJson
