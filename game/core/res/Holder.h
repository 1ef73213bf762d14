#pragma once
// Small templates whose only job is to carry one asset (Holder) or an array of them (ArrayHolder)
// in their `_Data` field. Get / LoadAsync load the template by key and hand out its `_Data`.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Component.h"
#include "game/core/res/Loader.h"

namespace Engine {
class Material;
struct Sprite;
}  // namespace Engine

namespace Frostline::App::Game::Res {

template <class A>
class Holder : public Engine::Component {
 public:
  std::shared_ptr<A> _Data;
  FL_FIELDS(_Data)

  // Loads the template with this key (owned by `owner`) and returns what its holder carries;
  // nullptr when the key is unknown or the template has no such holder.
  static std::shared_ptr<A> Get(const std::string& key, Engine::Object* owner) {
    std::shared_ptr<Engine::Prefab> prefab = Loader::Load(key, owner);
    return prefab ? DataOf(*prefab) : nullptr;
  }

  // The same without blocking.
  static std::shared_ptr<Engine::LoadTask<A>> LoadAsync(const std::string& key, Engine::Object* owner) {
    auto task = std::make_shared<Engine::LoadTask<A>>(key);
    auto load = Loader::LoadAsync(key, owner);
    // The callback lives in the load's own list: hold the load weakly, or neither is ever freed.
    std::weak_ptr<Engine::LoadTask<Engine::Prefab>> weak = load;
    load->OnCompleted([task, weak] {
      auto load = weak.lock();
      if (!load) return;
      if (load->failed()) {
        task->Finish(load->error());
        return;
      }
      task->SetResult(DataOf(*load->result()));
      task->Finish(task->result() ? std::string() : "template '" + load->key() + "' has no holder");
    });
    return task;
  }

 private:
  static std::shared_ptr<A> DataOf(const Engine::Prefab& prefab) {
    std::shared_ptr<const Holder> holder = prefab.ReadComponent<Holder>();
    return holder ? holder->_Data : nullptr;
  }
};

template <class A>
class ArrayHolder : public Engine::Component {
 public:
  std::vector<std::shared_ptr<A>> _Data;
  FL_FIELDS(_Data)

  static std::vector<std::shared_ptr<A>> Get(const std::string& key, Engine::Object* owner) {
    std::shared_ptr<Engine::Prefab> prefab = Loader::Load(key, owner);
    if (!prefab) return {};
    std::shared_ptr<const ArrayHolder> holder = prefab->ReadComponent<ArrayHolder>();
    return holder ? holder->_Data : std::vector<std::shared_ptr<A>>{};
  }
};

class MaterialHolder : public Holder<Engine::Material> {};
class SpriteHolder : public Holder<Engine::Sprite> {};
class MaterialArrayHolder : public ArrayHolder<Engine::Material> {};
class TemplateArrayHolder : public ArrayHolder<Engine::Prefab> {};

}  // namespace Frostline::App::Game::Res
