/*
 * Stores named shader values in a small array that is searched from the front. The setters go
 * through Put, which finds the entry of a name or appends one, so a name occurs only once and a
 * later value replaces the earlier. A texture shares its entry with its scale and offset, which
 * may therefore be set in any order.
 */
#pragma once
// Named shader values: the storage of materials and the per-renderer overrides (property blocks)
// that change one renderer's look without copying its material.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Shader.h"

namespace Engine {

class Texture;

class MaterialPropertyBlock {
 public:
  // One named value. Floats use only the x of `value`, colours put r, g, b, a in x, y, z, w, and
  // textures use the last two fields.
  struct Value {
    std::string name;
    PropertyType type = PropertyType::Float;
    Vector4 value{0.0f};
    std::shared_ptr<Texture> texture;
    Vector4 scaleOffset{1.0f, 1.0f, 0.0f, 0.0f};  // textures: scale xy, offset zw
  };

  void SetFloat(const std::string& name, float v) {
    Put(name, PropertyType::Float).value = Vector4(v, 0, 0, 0);
  }
  void SetColor(const std::string& name, const Color& c) {
    Put(name, PropertyType::Color).value = Vector4(c.r, c.g, c.b, c.a);
  }
  void SetVector(const std::string& name, const Vector4& v) { Put(name, PropertyType::Vector).value = v; }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    Put(name, PropertyType::Texture).texture = std::move(t);
  }
  void SetTextureScale(const std::string& name, Vector2 s) {
    auto& v = Put(name, PropertyType::Texture);
    v.scaleOffset.x = s.x, v.scaleOffset.y = s.y;
  }
  void SetTextureOffset(const std::string& name, Vector2 o) {
    // May create the entry before its texture is set; the texture stays null until then, and the
    // scale keeps its default of 1.
    auto& v = Put(name, PropertyType::Texture);
    v.scaleOffset.z = o.x, v.scaleOffset.w = o.y;
  }

  // The pointer leads into the array, so adding another name or calling Clear can invalidate it.
  const Value* Find(const std::string& name) const {
    for (const auto& v : values_)
      if (v.name == name) return &v;
    return nullptr;
  }
  bool HasProperty(const std::string& name) const { return Find(name) != nullptr; }
  bool isEmpty() const { return values_.empty(); }
  void Clear() { values_.clear(); }
  const std::vector<Value>& values() const { return values_; }

 private:
  Value& Put(const std::string& name, PropertyType type) {
    for (auto& v : values_)
      if (v.name == name) {
        // Only the type changes here; the other fields survive, so replacing a texture keeps its
        // scale and offset.
        v.type = type;
        return v;
      }
    values_.push_back({name, type, Vector4(0.0f), nullptr, Vector4(1, 1, 0, 0)});
    return values_.back();
  }
  std::vector<Value> values_;
};

}  // namespace Engine
