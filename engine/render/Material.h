#pragma once
// A shader plus its property values. Materials are shared by default (`sharedMaterial`); a
// renderer's `material()` makes a private copy on first use, as instanced materials.

#include <memory>
#include <string>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace Engine {

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  // Material with the shader of this key ("Shaders/Lit").
  static std::shared_ptr<Material> Create(const std::string& shaderKey);
  Material(const Material& other) = default;

  std::string name;
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  // The shader's queue unless overridden (-1).
  int renderQueue() const {
    return renderQueue_ >= 0 ? renderQueue_ : (shader_ ? shader_->queue : RenderQueue::Geometry);
  }
  void SetRenderQueue(int q) { renderQueue_ = q; }

  // "_Color", the main colour.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetTextureOffset(const std::string& n, Vector2 o) { values_.SetTextureOffset(n, o); }
  void SetTextureScale(const std::string& n, Vector2 s) { values_.SetTextureScale(n, s); }
  Vector2 GetTextureOffset(const std::string& n) const {
    const auto* v = values_.Find(n);
    return v ? Vector2(v->scaleOffset.z, v->scaleOffset.w) : Vector2(0.0f);
  }
  Vector2 GetTextureScale(const std::string& n) const {
    const auto* v = values_.Find(n);
    return v ? Vector2(v->scaleOffset.x, v->scaleOffset.y) : Vector2(1.0f);
  }

  void SetFloat(const std::string& n, float v) { values_.SetFloat(n, v); }
  void SetColor(const std::string& n, const Color& c) { values_.SetColor(n, c); }
  void SetVector(const std::string& n, const Vector4& v) { values_.SetVector(n, v); }
  void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { values_.SetTexture(n, std::move(t)); }
  // Values set on the material, else the shader's default, else zero / white.
  float GetFloat(const std::string& n) const;
  Color GetColor(const std::string& n) const;
  Vector4 GetVector(const std::string& n) const;
  std::shared_ptr<Texture> GetTexture(const std::string& n) const;
  bool HasProperty(const std::string& n) const;

  const MaterialPropertyBlock& values() const { return values_; }

 private:
  std::shared_ptr<Shader> shader_;
  MaterialPropertyBlock values_;
  int renderQueue_ = -1;
};

}  // namespace Engine
