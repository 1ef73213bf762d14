#pragma once
// Asset kinds and how each is read from a file. Prefabs/scenes and data assets are built in; the
// render, audio and animation modules register their kinds (materials, textures, sprites, clips,
// fonts, shaders, controllers) the same way, from a .cpp file:
//
//   const bool registered = AssetLoaders::Register<Material>("Material", {".mat"},
//       [](const AssetSource& src, std::string& error) -> std::shared_ptr<Material> { ... });

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/ContentError.h"

namespace Engine {

class ContentStore;

// What a loader is given: the key, the file relative to the content root and its full path.
struct AssetSource {
  std::string key;
  std::string file;
  std::string path;
  ContentStore& store;
  ContentErrors& errors;
};

class AssetLoaders {
 public:
  // Returns the asset, or nullptr with `error` set. Content errors inside a usable file go to
  // source.errors and the asset is still returned.
  using LoadFn = std::function<std::shared_ptr<void>(const AssetSource& source, std::string& error)>;
  struct Loader {
    std::type_index kind = std::type_index(typeid(void));
    std::string name;
    std::vector<std::string> extensions;  // with the dot: ".prefab"
    LoadFn load;
  };

  static bool Register(std::type_index kind, std::string name, std::vector<std::string> extensions,
                       LoadFn load);
  template <class K>
  static bool Register(std::string name, std::vector<std::string> extensions,
                       std::function<std::shared_ptr<K>(const AssetSource&, std::string&)> load) {
    return Register(
        std::type_index(typeid(K)), std::move(name), std::move(extensions),
        [load](const AssetSource& s, std::string& e) -> std::shared_ptr<void> { return load(s, e); });
  }
  static const Loader* Find(std::type_index kind);
  static const Loader* FindByExtension(const std::string& extension);
  // Every registered extension, in registration order (for keys written without one).
  static std::vector<std::string> Extensions();
};

}  // namespace Engine
