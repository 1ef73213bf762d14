#pragma once
// Costume unlocking and the choice of the next bonus costume, on the saved costume record.
// These take the record so they work on any save data. SetColor tints a costume model.

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "game/core/ICostumeCatalog.h"
#include "game/core/SaveData.h"

namespace Engine {
class GameObject;
class Shader;
}  // namespace Engine

namespace Frostline::App::Game::Shop {

class SkinUtil {
 public:
  // NextCostumeNo := the first bonus costume not yet unlocked, by OrderBonus (ties keep the
  // catalog's order); -1 when none is left.
  static void SetNextCostume(Manager::SkinData& skin, const Data::ICostumeCatalog& data);
  // Adds the costume to the unlocks once, wears it, and when data is given chooses the next costume.
  static void UnlockSkin(Manager::SkinData& skin, int32_t unlockNo, const Data::ICostumeCatalog* data);

  // Gives the model's active mesh renderers (not under a DontChangeMaterial) one shared copy of
  // each of their materials and sets "_Color" on the copies that use the tint shader. The original
  // materials stay untouched, so other models of the same costume keep their colours.
  static void SetColor(Engine::GameObject* mesh, const Engine::Color& color);

  static constexpr const char* ShaderColorKey = "Shaders/PoseColor";
  // The tint shader, looked up on the first SetColor.
  static inline std::shared_ptr<Engine::Shader> ShaderColor;
};

}  // namespace Frostline::App::Game::Shop
