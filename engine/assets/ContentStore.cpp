/*
 * Turns a key into a file under the root, runs the loader registered for the wanted kind, and
 * remembers the result per file. LoadKind resolves the key and hands over to LoadFile, which
 * loaders can re-enter through the store when one asset refers to another. Each cache entry
 * watches its assets through weak pointers and adds strong ones only while its count is above
 * zero. Retain and Release move that count, and destroy hooks on owners call Release. Two keys
 * that name one file share one entry and one count.
 */
#include "engine/assets/ContentStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace fs = std::filesystem;

namespace detail {
void RegisterCoreAssetKinds();
}

// Registering here means the loaders for prefabs and data assets exist before the first Resolve or
// LoadFile; repeated calls from further stores do nothing.
ContentStore::ContentStore(std::string root)
    : root_(root.empty() ? Application::contentPath() : std::move(root)) {
  detail::RegisterCoreAssetKinds();
}

// Destroy hooks hold a raw pointer to this store and may run after it is gone; they check this
// flag before touching it.
ContentStore::~ContentStore() { *alive_ = false; }

void ContentStore::SetRoot(std::string root) {
  root_ = root.empty() ? Application::contentPath() : std::move(root);
  cache_.clear();
  resolved_.clear();
  catalog_.clear();
  catalogLoaded_ = false;
}

void ContentStore::LogLoadFailure(const std::string& error) { Log::Error("load failed: " + error); }

bool ContentStore::ReadJsonFile(const std::string& path, Json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    // The third argument keeps exceptions on, which the catch below relies on to turn a bad file
    // into an error text.
    out = Json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    // Parse errors, and numbers no double holds ("1e400") which the parser reports as out of range.
    error = std::string("invalid JSON: ") + e.what();
    return false;
  }
  return true;
}

void ContentStore::LoadCatalog() {
  // Set before reading, so a missing or broken catalog is tried and reported once, not at each
  // lookup. SetRoot clears the flag for the new tree.
  catalogLoaded_ = true;
  const std::string path = root_ + "/catalog.json";
  std::error_code ec;
  // A content tree without a catalog is allowed; its keys then resolve only through Assets/ and
  // Resources/.
  if (!fs::exists(path, ec)) return;
  Json doc;
  std::string error;
  if (!ReadJsonFile(path, doc, error)) {
    errors_->Add("catalog.json", "", "", error);
    return;
  }
  if (!doc.is_object()) {
    errors_->Add("catalog.json", "", "", "expected an object of key: file entries");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it->is_string()) {
      errors_->Add("catalog.json", "", it.key(), "expected a content-relative file name");
      // One bad entry is reported and skipped, and the rest of the catalog stays usable.
      continue;
    }
    catalog_[it.key()] = it->get<std::string>();
  }
}

bool ContentStore::Resolve(const std::string& key, std::string& file, std::string& error) {
  // Only successes are remembered, so a key that failed is looked for on disk again next time.
  if (auto it = resolved_.find(key); it != resolved_.end()) {
    file = it->second;
    return true;
  }
  std::error_code ec;
  // An Assets/ key is its own path and ends here either way: it never falls through to Resources
  // or the catalog.
  if (key.rfind("Assets/", 0) == 0) {
    if (fs::is_regular_file(root_ + "/" + key, ec)) {
      file = key;
      resolved_[key] = file;
      return true;
    }
    error = "unknown key '" + key + "': no file " + key + " in the content";
    return false;
  }
  if (!key.empty()) {
    // The first extension with a matching file wins. With ".prefab", the key
    // "Manager/GameController" becomes "Resources/Manager/GameController.prefab". A hit here also
    // hides a catalog entry of the same name.
    for (const std::string& ext : AssetLoaders::Extensions()) {
      const std::string candidate = "Resources/" + key + ext;
      if (fs::is_regular_file(root_ + "/" + candidate, ec)) {
        file = candidate;
        resolved_[key] = file;
        return true;
      }
    }
  }
  if (!catalogLoaded_) LoadCatalog();
  if (auto it = catalog_.find(key); it != catalog_.end()) {
    if (!fs::is_regular_file(root_ + "/" + it->second, ec)) {
      error = "key '" + key + "' names " + it->second + " in catalog.json, which does not exist";
      return false;
    }
    file = it->second;
    resolved_[key] = file;
    return true;
  }
  error = "unknown key '" + key + "' (not under Assets/, not a built-in resource, not in catalog.json)";
  return false;
}

std::shared_ptr<void> ContentStore::LoadKind(const std::string& key, std::type_index kind,
                                             std::string& error) {
  std::string file;
  if (!Resolve(key, file, error)) return nullptr;
  return LoadFile(file, kind, error, key);
}

std::shared_ptr<void> ContentStore::LoadFile(const std::string& file, std::type_index kind,
                                             std::string& error, const std::string& key) {
  // A cached asset counts only for the same kind and only while something still holds it; an
  // expired slot falls through and the file is read again.
  if (auto it = cache_.find(file); it != cache_.end()) {
    for (const Slot& slot : it->second.kinds)
      if (slot.kind == kind)
        if (std::shared_ptr<void> live = slot.weak.lock()) return live;
  }
  const AssetLoaders::Loader* loader = AssetLoaders::Find(kind);
  if (!loader) {
    error = "no loader registered for the asset kind of '" + (key.empty() ? file : key) + "'";
    return nullptr;
  }
  const std::string ext = fs::path(file).extension().string();
  // The extension is compared exactly, including case, before the loader runs, so asking for a
  // prefab with an image key gives a clear message instead of a parse error.
  if (std::find(loader->extensions.begin(), loader->extensions.end(), ext) == loader->extensions.end()) {
    error = "'" + (key.empty() ? file : key) + "' is a " +
            (ext.empty() ? "file without extension" : ext + " file") + ", not a " + loader->name;
    return nullptr;
  }
  // The cache can't catch a cycle, since an entry is written only after its load ends. If A nests
  // B and B nests A, the list holds A and B when A is asked for again, and that inner load fails.
  if (std::find(loading_.begin(), loading_.end(), file) != loading_.end()) {
    error = "'" + file + "' contains itself (through nested prefabs)";
    return nullptr;
  }
  loading_.push_back(file);
  AssetSource source{key.empty() ? file : key, file, root_ + "/" + file, *this, *errors_};
  std::shared_ptr<void> asset = loader->load(source, error);
  loading_.pop_back();
  if (!asset) {
    // A loader may report its details to the error list and leave this text empty; the caller
    // still gets a message.
    if (error.empty()) error = "cannot load '" + file + "'";
    return nullptr;
  }
  // The entry is fetched after the loader returns, because nested loads may have added entries to
  // the map meanwhile.
  Entry& e = cache_[file];
  auto slot = std::find_if(e.kinds.begin(), e.kinds.end(), [&](const Slot& s) { return s.kind == kind; });
  if (slot == e.kinds.end()) slot = e.kinds.insert(e.kinds.end(), Slot{kind, {}, {}});
  slot->weak = asset;
  // While counted loads are live the key stays as it was; otherwise a fresh load under another key
  // of the same file renames the entry. KeyOf returns this name.
  if (e.key.empty() || e.count == 0) e.key = key.empty() ? file : key;
  // Retain fills the strong pointers only when the count leaves zero, so a kind first loaded later
  // must be held here.
  if (e.count > 0) slot->strong = asset;
  return asset;
}

ContentStore::Entry* ContentStore::EntryFor(const std::string& key) {
  std::string file;
  std::string error;
  if (!Resolve(key, file, error)) return nullptr;
  auto it = cache_.find(file);
  return it == cache_.end() ? nullptr : &it->second;
}

void ContentStore::Retain(const std::string& key) {
  Entry* e = EntryFor(key);
  if (!e) return;
  // On the step from 0 to 1 the weak pointers become strong ones. The caller must still hold the
  // asset at this point, as Load does, or there is nothing left to lock.
  if (e->count++ == 0)
    for (Slot& slot : e->kinds) slot.strong = slot.weak.lock();
}

void ContentStore::Release(const std::string& key) {
  Entry* e = EntryFor(key);
  // A release without a matching count is ignored, so the count can't go below zero.
  if (!e || e->count == 0) return;
  // Dropping the strong pointers frees only what nobody else holds; assets still used by fields
  // live on, and the entry keeps its key.
  if (--e->count == 0)
    for (Slot& slot : e->kinds) slot.strong.reset();
}

void ContentStore::ReleaseWhenDestroyed(const std::string& key, Object* owner) {
  Component* hookOn = nullptr;
  if (owner && owner->IsAlive() && !owner->IsDestroying()) {
    // Hooks are added to components, so a game object is watched through its transform.
    if (auto* go = dynamic_cast<GameObject*>(owner)) {
      hookOn = go->transform();
    } else {
      hookOn = dynamic_cast<Component*>(owner);
    }
  }
  if (!hookOn) {
    Release(key);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // The key is captured by value and resolved again when the hook runs, since the caller's string
  // may be gone by then.
  hookOn->AddDestroyHook([this, alive, key] {
    if (auto a = alive.lock(); a && *a) Release(key);
  });
}

int ContentStore::loadCount(const std::string& key) {
  Entry* e = EntryFor(key);
  return e ? e->count : 0;
}

bool ContentStore::IsCached(const std::string& key) {
  Entry* e = EntryFor(key);
  return e && std::any_of(e->kinds.begin(), e->kinds.end(), [](const Slot& s) { return !s.weak.expired(); });
}

// A file loaded as two kinds gives two elements, so the list can be longer than the cache.
std::vector<std::shared_ptr<void>> ContentStore::LiveAssets() const {
  std::vector<std::shared_ptr<void>> out;
  out.reserve(cache_.size());
  for (const auto& [file, e] : cache_) {
    for (const Slot& slot : e.kinds)
      if (auto live = slot.weak.lock()) out.push_back(std::move(live));
  }
  return out;
}

std::string ContentStore::KeyOf(const void* asset) const {
  for (const auto& [file, e] : cache_) {
    // Locking first keeps an expired slot from matching a new object that happens to sit at the
    // same address.
    for (const Slot& slot : e.kinds)
      if (auto live = slot.weak.lock(); live && live.get() == asset) return e.key;
  }
  return {};
}

namespace detail {

std::shared_ptr<void> LoadAssetForField(ReadContext& ctx, const std::string& key, std::type_index kind) {
  ContentStore* store = ctx.store;
  // Without a store in the context, the one of the current asset system is used. If that is
  // missing too, the read fails at the current field.
  if (!store) {
    AssetSystem* sys = AssetSystem::Find();
    store = sys ? &sys->store() : nullptr;
  }
  if (!store) {
    ctx.Fail("no content store to load '" + key + "'");
    return nullptr;
  }
  std::string error;
  std::shared_ptr<void> asset = store->LoadKind(key, kind, error);
  if (!asset) ctx.Fail(error);
  return asset;
}

std::string AssetKeyForField(const WriteContext& ctx, const void* asset) {
  ContentStore* store = ctx.store;
  if (!store) {
    AssetSystem* sys = AssetSystem::Find();
    store = sys ? &sys->store() : nullptr;
  }
  return store ? store->KeyOf(asset) : std::string();
}

}  // namespace detail

}  // namespace Engine
