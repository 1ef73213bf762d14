/*
 * Builds a costume model from a template, then tints it and moves it to a layer. Both steps need
 * the finished instance, as the layer is set object by object down the tree; children added later
 * are not covered.
 */
#include "game/shell/shop/CostumeModel.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Layer.h"
#include "game/shell/SkinUtil.h"

namespace Frostline::App::Game::Shop {

void CostumeModel::SetLayerRecursively(Engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (Engine::Transform* c : go.transform()->children()) SetLayerRecursively(*c->gameObject(), layer);
}

Engine::GameObject* CostumeModel::Place(const std::shared_ptr<Engine::Prefab>& tmpl, Engine::Transform* parent,
                                        const Engine::Color& tint, std::string_view layer) {
  if (!tmpl) return nullptr;
  Engine::GameObject* model = Engine::Instantiate(*tmpl, parent, false);
  if (!model) return nullptr;
  SkinUtil::SetColor(model, tint);
  // An unknown layer name gives a negative number, and the model then keeps the layers of its
  // template.
  if (const int n = Layer::Number(layer); n >= 0) SetLayerRecursively(*model, n);
  return model;
}

}  // namespace Frostline::App::Game::Shop
