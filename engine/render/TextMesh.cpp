/*
 * Turns a string into a mesh of glyph quads, rebuilt only when an input differs from the last
 * build. PrepareMesh compares the public fields with the built values and calls Rebuild, which
 * lays the text out in pixels, scales it to world units and groups the quads by atlas page.
 * Sub-mesh i holds the glyphs of pages_[i] and is matched by sharedMaterials[i], so the two lists
 * must keep the same order.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/text/Font.h"

namespace Engine {

TextMesh::TextMesh() : mesh_("Text") { sharedMaterials.push_back(Material::Create("Shaders/Text")); }

void TextMesh::Rebuild() {
  Font* f = font ? font.get() : Font::Default().get();
  mesh_.Clear();
  pages_.clear();
  // Leaving here keeps the mesh without indices, which PrepareMesh reports as nothing to draw; the
  // materials stay as they were.
  if (!f || text.empty()) return;
  TextSettings st;
  st.font = f;
  st.size = fontSize;
  st.lineSpacing = lineSpacing;
  st.alignment = alignment == TextAlignment::Left     ? TextAnchor::UpperLeft
                 : alignment == TextAlignment::Center ? TextAnchor::UpperCenter
                                                      : TextAnchor::UpperRight;
  const Vector2 size = TextLayout::Measure(st, text);
  // Place the block so the anchor point is at the origin.
  const int a = static_cast<int>(anchor), col = a % 3, row = a / 3;
  // Column 0 starts the block at the origin and column 2 ends it there. An anchor value of 4 gives
  // column 1 and row 1, so a 200 by 40 block starts at (-100, -20).
  const float x = col == 0 ? 0.0f : col == 1 ? -size.x * 0.5f : -size.x;
  const float y = row == 0 ? -size.y : row == 1 ? -size.y * 0.5f : 0.0f;
  glyphs_.clear();
  TextLayout::Layout(st, text, {x, y, size.x, size.y}, glyphs_);
  const float scale = characterSize * 0.1f;
  // One sub-mesh per atlas page (fallback fonts have their own pages).
  for (const auto& g : glyphs_)
    if (std::find(pages_.begin(), pages_.end(), g.texture) == pages_.end()) pages_.push_back(g.texture);
  // Each page scans all glyphs again so that its indices form one contiguous range. The vertex
  // arrays are shared by the pages, hence indices count from the start of the whole mesh.
  for (const Texture* page : pages_) {
    const auto start = static_cast<uint32_t>(mesh_.indices.size());
    for (const auto& g : glyphs_) {
      if (g.texture != page) continue;
      const auto base = static_cast<uint32_t>(mesh_.vertices.size());
      const Vector2 lo = g.min * scale, hi = g.max * scale;
      mesh_.vertices.insert(mesh_.vertices.end(),
                            {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
      mesh_.uv.insert(mesh_.uv.end(),
                      {{g.uv.x, g.uv.y}, {g.uv.x, g.uv.w}, {g.uv.z, g.uv.w}, {g.uv.z, g.uv.y}});
      mesh_.normals.insert(mesh_.normals.end(), {Vec3::back, Vec3::back, Vec3::back, Vec3::back});
      mesh_.colors.insert(mesh_.colors.end(), {color, color, color, color});
      mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_.subMeshes.push_back({start, static_cast<uint32_t>(mesh_.indices.size()) - start});
  }
  // Keep one material per page, each reading its page.
  const auto base = sharedMaterials.empty() ? Material::Create("Shaders/Text") : sharedMaterials[0];
  // Growing fills the new slots with the same base pointer, and shrinking drops materials of pages
  // no longer used.
  sharedMaterials.resize(std::max<size_t>(1, pages_.size()), base);
  for (size_t i = 0; i < pages_.size(); ++i) {
    // Slots still sharing the base get their own copy; otherwise setting one page's texture would
    // replace that of the others.
    if (sharedMaterials[i] == base && i > 0) sharedMaterials[i] = std::make_shared<Material>(*base);
  }
  for (size_t i = 0; i < pages_.size(); ++i) {
    // Atlas pages belong to their fonts, which outlive every text; alias without owning.
    sharedMaterials[i]->SetTexture(
        "_MainTex", std::shared_ptr<Texture>(std::shared_ptr<Texture>(), const_cast<Texture*>(pages_[i])));
  }
  mesh_.MarkDirty();
}

const Mesh* TextMesh::PrepareMesh(const Camera&, Matrix4x4& model) {
  const uint32_t key = uint32_t(static_cast<int>(anchor)) * 31u + uint32_t(static_cast<int>(alignment)) * 7u +
                       uint32_t(characterSize * 1000.0f) + uint32_t(lineSpacing * 977.0f) +
                       uint32_t(reinterpret_cast<uintptr_t>(font.get()));
  // The built values are stored before the rebuild, so text that yields no glyphs is not laid out
  // again each frame.
  if (text != builtText_ || !(color == builtColor_) || fontSize != builtSize_ || key != builtKey_) {
    builtText_ = text;
    builtColor_ = color;
    builtSize_ = fontSize;
    builtKey_ = key;
    Rebuild();
  }
  if (mesh_.indices.empty()) return nullptr;
  model = transform()->localToWorldMatrix();
  return &mesh_;
}

}  // namespace Engine
