#pragma once
// An object pool of copies of one template, made under a parent transform.

#include <functional>
#include <memory>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/rx/ObjectPool.h"

namespace Frostline::Utility {

template <class T>
class Pool : public Engine::ObjectPool<T> {
 public:
  Pool() = default;
  Pool(std::shared_ptr<Engine::Prefab> tpl, Engine::Transform* parent)
      : _Template(std::move(tpl)), _ParenTransform(parent) {}

  std::shared_ptr<Engine::Prefab> _Template;
  Engine::Ref<Engine::Transform> _ParenTransform;
  // Called with each copy made, preloaded or not, before it is handed out.
  std::function<void(T&)> onCreated;

 protected:
  T* CreateInstance() override {
    if (!_Template) return nullptr;
    Engine::GameObject* go = Engine::Instantiate(*_Template, _ParenTransform.Get(), false);
    if (!go) return nullptr;
    T* t = go->GetComponent<T>();
    if (!t) t = go->GetComponentInChildren<T>(true);
    if (!t) {
      Engine::Object::DestroyImmediate(go);
      return nullptr;
    }
    if (onCreated) onCreated(*t);
    return t;
  }
};

}  // namespace Frostline::Utility
