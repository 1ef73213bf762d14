#pragma once
// Costume models outside the skater (shop preview, thumbnails, bonus picture): instantiated from a
// loaded template, tinted with the costume's unlock colour and moved onto one render layer, so only
// the camera meant for them sees them.

#include <memory>
#include <string_view>

#include "engine/math/Color.h"

namespace Engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace Engine

namespace Frostline::App::Game::Shop {

class CostumeModel {
 public:
  // The model of `tmpl` under `parent`, tinted and on `layer` (every descendant); null without a template.
  static Engine::GameObject* Place(const std::shared_ptr<Engine::Prefab>& tmpl, Engine::Transform* parent,
                                   const Engine::Color& tint, std::string_view layer);
  static void SetLayerRecursively(Engine::GameObject& go, int layer);
};

}  // namespace Frostline::App::Game::Shop
