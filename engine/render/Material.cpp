/*
 * Resolves property values by name: one set on the material wins, then the shader's default.
 * GetFloat and GetColor both read through GetVector, so a float is the x of its vector.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace Engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  if (shader_) name = shader_->name;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderKey) {
  return std::make_shared<Material>(Shader::Find(shaderKey));
}

bool Material::HasProperty(const std::string& n) const {
  return values_.HasProperty(n) || (shader_ && shader_->FindProperty(n));
}

float Material::GetFloat(const std::string& n) const { return GetVector(n).x; }

Color Material::GetColor(const std::string& n) const {
  // An unknown colour must be caught before GetVector, whose zero fallback would be transparent
  // black instead of white.
  if (!values_.HasProperty(n) && !(shader_ && shader_->FindProperty(n))) return Color::White();
  const Vector4 v = GetVector(n);
  return Color(v.x, v.y, v.z, v.w);
}

Vector4 Material::GetVector(const std::string& n) const {
  if (const auto* v = values_.Find(n)) return v->value;
  if (shader_)
    if (const auto* p = shader_->FindProperty(n)) return p->value;
  return Vector4(0.0f);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
  // An entry made by setting only a scale or offset has no texture, so HasProperty can be true
  // while this returns null. The shader's defaults are not consulted.
  if (const auto* v = values_.Find(n); v && v->texture) return v->texture;
  return nullptr;
}

}  // namespace Engine
