#pragma once
// Types named in content, created by name. Engine types are named simply ("BoxCollider",
// "Transform"); game types by their dotted full name ("Frostline.App.Game.Gimmick.Money"), which
// is the C++ name with "::" written as ".". Register with FL_TYPE(Qualified::Name) in a .cpp.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace Engine {

class TypeRegistry {
 public:
  // "Frostline::App::Manager::GameController" -> "Frostline.App.Manager.GameController";
  // "Engine::BoxCollider" -> "BoxCollider".
  static std::string ContentName(std::string_view cppName);
  // The reverse: "Frostline.App.Manager.GameController" -> "Frostline::App::Manager::GameController";
  // "BoxCollider" -> "Engine::BoxCollider".
  static std::string CppName(std::string_view contentName);

  static const TypeInfo* Find(std::string_view contentName);
  static const TypeInfo* Find(std::type_index type);
  // Every registered type, sorted by name.
  static std::vector<const TypeInfo*> All();

  // Registers T under its C++ name (mapped to the content name). Safe during static start-up.
  template <class T>
  static bool Register(std::string_view cppName) {
    return Add(Make<T>(ContentName(cppName)));
  }
  template <class T>
  static std::unique_ptr<TypeInfo> Make(std::string name);

  // Creates a component or data asset by content name; nullptr when unknown or of another kind.
  static std::unique_ptr<Component> CreateComponent(std::string_view contentName);
  static std::shared_ptr<DataAsset> CreateDataAsset(std::string_view contentName);

  // Adds a type built by hand (engine classes whose state sits behind accessors).
  static bool Add(std::unique_ptr<TypeInfo> info);
};

template <class T>
std::unique_ptr<TypeInfo> TypeRegistry::Make(std::string name) {
  auto info = std::make_unique<TypeInfo>(TypeInfoOf<T>());
  info->name = std::move(name);
  if constexpr (std::is_base_of_v<Component, T>) {
    info->kind = TypeKind::Component;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info->createComponent = [] {
        auto made = std::make_unique<T>();
        BehaviourHooks::Note<T>(*made);
        return std::unique_ptr<Component>(std::move(made));
      };
    }
    info->castComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    if constexpr (requires(T & t) { t.SetEnabled(true); }) {
      info->setEnabled = [](Component& c, bool v) {
        if (auto* t = dynamic_cast<T*>(&c)) t->SetEnabled(v);
      };
    }
  } else if constexpr (std::is_base_of_v<DataAsset, T>) {
    info->kind = TypeKind::DataAsset;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info->createDataAsset = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
    }
    info->castDataAsset = [](DataAsset* d) -> void* { return dynamic_cast<T*>(d); };
  }
  return info;
}

}  // namespace Engine

// Registers a component, data asset or record type under its content name.
#define FL_TYPE(QualifiedName)                                                \
  namespace {                                                                 \
  [[maybe_unused]] const bool FL_DETAIL_CAT(flTypeRegistered_, __COUNTER__) = \
      ::Engine::TypeRegistry::Register<QualifiedName>(#QualifiedName);        \
  }
