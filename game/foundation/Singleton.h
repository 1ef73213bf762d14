#pragma once
// Single-instance managers: found in the loaded scenes, or created from the built-in template
// "Manager/" + the class's simple name when no scene holds one.
//
//   class GameController : public Frostline::Core::Singleton<GameController> {
//    public:
//     static constexpr std::string_view SingletonName = "GameController";
//   };
//
// A manager whose Awake finds another instance already answering destroys its own object
// (call GuardDuplicate() from Awake).

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Frostline::Core {

// Instantiates the built-in template with this key as a new root; nullptr when there is none.
Engine::GameObject* InstantiateManagerTemplate(const std::string& key);

template <class T>
class Singleton : public Engine::Behaviour {
 public:
  // The one instance, found or created on demand; nullptr when neither is possible.
  static T* Instance() {
    if (T* alive = instance_.Get()) return alive;
    if (!Engine::World::Current()) return nullptr;
    if (T* found = Engine::FindObjectOfType<T>()) {
      instance_.Reset(found);
      return found;
    }
    instance_.Reset(CreateInstance());
    return instance_.Get();
  }
  // True while an instance is set and alive (never creates one).
  static bool IsInstance() { return instance_.Get() != nullptr; }
  // Builds an instance from "Manager/<name>"; the first T on it or its descendants, inactive included.
  static T* CreateInstance() {
    Engine::GameObject* root = InstantiateManagerTemplate("Manager/" + std::string(T::SingletonName));
    if (!root) return nullptr;
    return root->GetComponentInChildren<T>(true);
  }
  // Forgets the instance.
  static void Destroy() { instance_.Reset(); }

 protected:
  // The duplicate guard: true when this component is the instance; otherwise destroys its object.
  bool GuardDuplicate() {
    T* self = static_cast<T*>(this);
    if (Instance() == self) return true;
    Engine::Object::Destroy(gameObject());
    return false;
  }

 private:
  static inline Engine::Ref<T> instance_;
};

}  // namespace Frostline::Core
