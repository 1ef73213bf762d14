/*
 * Keeps one four-vertex quad for the renderer's whole life and refits it to the public fields on
 * every PrepareMesh call. The new corners, UVs and colours are compared with the stored ones, so
 * the mesh is marked dirty only when something visible changed.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() : mesh_("Sprite") {
  sharedMaterials.push_back(Material::Create("Shaders/Sprite"));
  mesh_.vertices.resize(4);
  mesh_.uv.resize(4);
  mesh_.colors.resize(4);
  mesh_.normals.assign(4, Vec3::back);
  // Corners run bottom left, top left, top right, bottom right; both triangles wind
  // counter-clockwise with x right and y up.
  mesh_.indices = {0, 3, 2, 0, 2, 1};
}

const Mesh* SpriteRenderer::PrepareMesh(const Camera&, Matrix4x4& model) {
  if (!sprite || !sprite->texture) return nullptr;
  const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
  const float w = size.x > 0 ? size.x : sprite->rect.width / ppu;
  const float h = size.y > 0 ? size.y : sprite->rect.height / ppu;
  // A pivot of 0.5 on a width of 2 gives x0 = -1, so the quad spans -1 to 1.
  const float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
  Vector4 uv = sprite->uvRect();
  if (flipX) std::swap(uv.x, uv.z);
  if (flipY) std::swap(uv.y, uv.w);
  const Vector3 v[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
  const Vector2 t[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  bool changed = false;
  for (int i = 0; i < 4; ++i) {
    changed |= mesh_.vertices[i] != v[i] || mesh_.uv[i] != t[i] || !(mesh_.colors[i] == color);
    mesh_.vertices[i] = v[i];
    mesh_.uv[i] = t[i];
    mesh_.colors[i] = color;
  }
  if (changed) mesh_.MarkDirty();
  block_.SetTexture("_MainTex", sprite->texture);
  model = transform()->localToWorldMatrix();
  return &mesh_;
}

}  // namespace Engine
