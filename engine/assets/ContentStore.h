#pragma once
// The content store: turns keys into files under the content root and caches what it loaded.
//   "Assets/..."            -> that path under the root ("Assets/Prefabs/Game/Runtime/Money.prefab")
//   built-in resource keys  -> Resources/<key>.<ext> when such a file exists ("Manager/GameController")
//   every other key         -> the file named for it in catalog.json ("HeartSet", "Costumes/3")
// Counted loads (Load) are tied to an owner object and released when it is destroyed; each call
// counts once, so two owners of one key each hold it until each is destroyed. Values reached
// through fields (LoadShared) live as long as something holds them.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Object.h"

namespace Engine {

class ContentStore {
 public:
  // An empty root means Application::contentPath().
  explicit ContentStore(std::string root = "");
  ~ContentStore();
  ContentStore(const ContentStore&) = delete;
  ContentStore& operator=(const ContentStore&) = delete;

  const std::string& root() const { return root_; }
  // Points the store at another content tree and forgets everything cached (tests, tools).
  void SetRoot(std::string root);

  // The content-relative file of a key; false with `error` naming the key when there is none.
  bool Resolve(const std::string& key, std::string& file, std::string& error);

  // Blocking, counted load tied to `owner` (a game object or component). An owner that is null or
  // already destroyed releases the load right after it returns. nullptr (with the error logged and
  // in `error`) for an unknown key or a file that is not a T.
  template <class T>
  std::shared_ptr<T> Load(const std::string& key, Object* owner, std::string* error = nullptr) {
    std::string err;
    std::shared_ptr<T> asset = LoadShared<T>(key, &err);
    if (!asset) {
      LogLoadFailure(err);
      if (error) *error = err;
      return nullptr;
    }
    Retain(key);
    ReleaseWhenDestroyed(key, owner);
    return asset;
  }
  // Cached, uncounted load.
  template <class T>
  std::shared_ptr<T> LoadShared(const std::string& key, std::string* error = nullptr) {
    using Kind = typename AssetKindOf<T>::type;
    std::string err;
    std::shared_ptr<void> raw = LoadKind(key, std::type_index(typeid(Kind)), err);
    std::shared_ptr<T> typed;
    if (raw) {
      if constexpr (std::is_same_v<Kind, T>) {
        typed = std::static_pointer_cast<T>(raw);
      } else {
        typed = std::dynamic_pointer_cast<T>(std::static_pointer_cast<Kind>(raw));
        if (!typed) err = detail::Cat({"asset '", key, "' is not a ", detail::TypeName(typeid(T))});
      }
    }
    if (!typed && error) *error = err;
    return typed;
  }
  // Loads the file at a content-relative path as the given kind (scenes of the build list use this).
  std::shared_ptr<void> LoadFile(const std::string& file, std::type_index kind, std::string& error,
                                 const std::string& key = "");
  std::shared_ptr<void> LoadKind(const std::string& key, std::type_index kind, std::string& error);

  // Counting: one Retain per counted load, one Release per owner destroyed.
  void Retain(const std::string& key);
  void Release(const std::string& key);
  // Releases `key` once when `owner` is destroyed (at once if it is null or already gone).
  void ReleaseWhenDestroyed(const std::string& key, Object* owner);
  // Live counted loads of the key's file.
  int loadCount(const std::string& key);
  // Every asset in memory now. Holding the list keeps them there, so a scene that replaces another
  // reuses what both load instead of reading it again.
  std::vector<std::shared_ptr<void>> LiveAssets() const;
  // Whether the key's asset is still in memory.
  bool IsCached(const std::string& key);
  // The key an asset was loaded with (empty if not from this store).
  std::string KeyOf(const void* asset) const;

  // Where content errors go (by default the store's own list, which also logs them).
  ContentErrors& errors() { return *errors_; }
  void SetErrorSink(ContentErrors* errors) { errors_ = errors ? errors : &ownErrors_; }

  static bool ReadJsonFile(const std::string& path, Json& out, std::string& error);

 private:
  struct Slot {
    std::type_index kind;
    std::weak_ptr<void> weak;
    std::shared_ptr<void> strong;  // held while counted loads of the file are live
  };
  struct Entry {
    // One per kind the file was loaded as: an image is both a texture (UI, materials) and a
    // sprite (sprite renderers, shine meshes), and neither use may take the other's place.
    std::vector<Slot> kinds;
    std::string key;
    int count = 0;  // counted loads of the file, whatever kind
  };
  void LoadCatalog();
  static void LogLoadFailure(const std::string& error);
  Entry* EntryFor(const std::string& key);

  std::string root_;
  std::unordered_map<std::string, Entry> cache_;  // by content-relative file
  std::unordered_map<std::string, std::string> resolved_;
  std::map<std::string, std::string> catalog_;
  bool catalogLoaded_ = false;
  std::vector<std::string> loading_;  // files being loaded now, to catch a prefab that nests itself
  ContentErrors ownErrors_;
  ContentErrors* errors_ = &ownErrors_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
