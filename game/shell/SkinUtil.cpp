/*
 * Edits the costume record its caller passes in, and gives a model its own tinted materials.
 * UnlockSkin records the unlock before it calls SetNextCostume, so the costume just gained is no
 * longer a candidate for the next one. SetColor goes in passes: collect the renderers, collect
 * their distinct materials, copy and tint those, then put the copies back slot by slot.
 * ShaderColor is the only state kept between calls.
 */
#include "game/shell/SkinUtil.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/actor/DontChangeMaterial.h"

namespace Frostline::App::Game::Shop {

namespace {
// Only the number is compared; the skin type stored beside it plays no part.
bool IsUnlocked(const Manager::SkinData& skin, int32_t no) {
  return std::any_of(skin.Unlocks.begin(), skin.Unlocks.end(), [no](const auto& u) { return u.No == no; });
}
}  // namespace

void SkinUtil::SetNextCostume(Manager::SkinData& skin, const Data::ICostumeCatalog& data) {
  // The first of the least OrderBonus wins, which is a stable ordering's first element.
  bool found = false;
  Data::CostumeUnlockInfo best;
  for (size_t i = 0; i < data.CostumeCount(); ++i) {
    const Data::CostumeUnlockInfo c = data.CostumeAt(i);
    if (c.UnlockType != Data::UnlockType::Bonus || IsUnlocked(skin, c.No)) continue;
    // With OrderBonus values 5, 2, 2 the second entry replaces the first, and the third fails the
    // strict comparison, so the second is chosen.
    if (!found || c.OrderBonus < best.OrderBonus) {
      best = c;
      found = true;
    }
  }
  skin.NextCostumeNo = found ? best.No : -1;
}

void SkinUtil::UnlockSkin(Manager::SkinData& skin, int32_t unlockNo, const Data::ICostumeCatalog* data) {
  // A repeated unlock adds no second entry but still puts the costume on. With null data
  // NextCostumeNo keeps its old value.
  if (!IsUnlocked(skin, unlockNo)) skin.Unlocks.push_back({Data::SkinType::Costume, unlockNo});
  skin.CostumeNo = unlockNo;
  if (data) SetNextCostume(skin, *data);
}

void SkinUtil::SetColor(Engine::GameObject* mesh, const Engine::Color& color) {
  if (!mesh) return;
  // While the lookup gives null it is tried again on each call; the materials are then copied but
  // not tinted.
  if (!ShaderColor) ShaderColor = Engine::Shader::Find(ShaderColorKey);
  using Engine::Material;
  std::vector<Engine::MeshRenderer*> renderers;
  for (Engine::MeshRenderer* r : mesh->GetComponentsInChildren<Engine::MeshRenderer>(false)) {
    if (!r->GetComponentInParent<Actor::DontChangeMaterial>(true)) renderers.push_back(r);
  }
  std::vector<std::shared_ptr<Material>> sources;
  for (Engine::MeshRenderer* r : renderers) {
    for (const auto& m : r->sharedMaterials) {
      // Listing a material once is what keeps it shared: its index here is also the index of its
      // single copy.
      if (m && std::find(sources.begin(), sources.end(), m) == sources.end()) sources.push_back(m);
    }
  }
  std::vector<std::shared_ptr<Material>> copies;
  copies.reserve(sources.size());
  for (const auto& source : sources) {
    auto copy = std::make_shared<Material>(*source);
    if (ShaderColor && copy->shader() && copy->shader()->name == ShaderColor->name)
      copy->SetColor("_Color", color);
    copies.push_back(std::move(copy));
  }
  // Slot count and order are kept, and an empty slot stays empty. Renderers holding {A, B} and {B}
  // give sources {A, B}, and end with {A', B'} and {B'}, both using the same B'.
  for (Engine::MeshRenderer* r : renderers) {
    std::vector<std::shared_ptr<Material>> slots(r->sharedMaterials.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      const auto it = std::find(sources.begin(), sources.end(), r->sharedMaterials[i]);
      if (r->sharedMaterials[i] && it != sources.end())
        slots[i] = copies[static_cast<size_t>(it - sources.begin())];
    }
    r->sharedMaterials = std::move(slots);
  }
}

}  // namespace Frostline::App::Game::Shop
