#pragma once
// Scene-object helpers: events sent down the tree, look-ups by name, layer and static flags over a
// subtree, and the components most often asked for.

#include <any>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Engine {
class RectTransform;
class Image;
class Button;
class Text;
class Rigidbody;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Engine

namespace Frostline::Ext {

struct SceneObjectExtension {
  // Delivers the event to the object's handlers; an object without one passes it to each child in
  // turn, and the walk stops descending wherever it was handled.
  static void SendEvent(Engine::GameObject& go);
  static void SendEvent(Engine::GameObject& go, const std::any& value);
  // The first object below `parent` (itself and inactive ones included) with that name.
  static Engine::GameObject* FindObject(Engine::GameObject& parent, std::string_view name);
  // The child at the path below `parent`, or null.
  static Engine::GameObject* FindEx(Engine::GameObject& parent, std::string_view path);
  static void SetLayer(Engine::GameObject& go, int layer, bool withChildren);
  // Shows or hides each direct child.
  static void SetActiveChild(Engine::GameObject& go, bool active);
  // Sets the static flag (scenery that never moves) on the object and all its descendants.
  static void SetStatic(Engine::GameObject& go, bool value);

  static Engine::RectTransform* GetRectTransform(const Engine::GameObject& go);
  static Engine::Image* GetImage(const Engine::GameObject& go);
  static Engine::Button* GetButton(const Engine::GameObject& go);
  static Engine::Text* GetText(const Engine::GameObject& go);
  // The first label below the object, inactive ones included.
  static Engine::Text* GetChildText(const Engine::GameObject& go);
  static Engine::Rigidbody* GetRigidbody(const Engine::GameObject& go);
  static Engine::Rigidbody2D* GetRigidbody2D(const Engine::GameObject& go);
  static Engine::SpriteRenderer* GetSpriteRenderer(const Engine::GameObject& go);
};

}  // namespace Frostline::Ext
