#include "engine/render/RenderAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStore.h"
#include "engine/core/Application.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace Engine::RenderAssets {

namespace fs = std::filesystem;

namespace {

ContentStore* StoreOr(ContentStore* store) {
  if (store) return store;
  AssetSystem* a = AssetSystem::Find();
  return a ? &a->store() : nullptr;
}

// True when the store knows the key (its own error is then the one to report).
template <class T>
bool FromStore(ContentStore* store, const std::string& key, std::shared_ptr<T>& out, std::string& error) {
  if (!store) return false;
  std::string file, why;
  if (!store->Resolve(key, file, why)) {
    // "Assets/..." is always a store key: its miss is the store's to explain.
    if (key.rfind("Assets/", 0) != 0) return false;
    error = why;
    return true;
  }
  out = store->LoadShared<T>(key, &error);
  return true;
}

// The renderer's own names are files under the application's content folder (where Texture::Find,
// Shader::Find and Font::Find look).
std::string ContentRoot(ContentStore*) { return Application::contentPath(); }

}  // namespace

std::shared_ptr<Texture> FindTexture(const std::string& key, std::string& error, ContentStore* store) {
  store = StoreOr(store);
  std::shared_ptr<Texture> t;
  if (key.empty()) {
    error = "empty texture key";
    return nullptr;
  }
  if (FromStore(store, key, t, error)) return t;
  const std::string base = ContentRoot(store) + "/" + key;
  std::error_code ec;
  bool exists = fs::path(key).has_extension() && fs::is_regular_file(base, ec);
  for (const char* ext : {".png", ".jpg", ".tga"}) exists = exists || fs::is_regular_file(base + ext, ec);
  if (!exists) {
    error = "unknown texture '" + key + "'";
    return nullptr;
  }
  t = Texture::Find(key);
  if (!t) error = "texture '" + key + "' cannot be read";
  return t;
}

std::shared_ptr<Shader> FindShader(const std::string& key, std::string& error, ContentStore* store) {
  store = StoreOr(store);
  std::shared_ptr<Shader> s;
  if (FromStore(store, key, s, error)) return s;
  // Read and checked once: every material naming it asks again.
  if (auto loaded = Shader::FindLoaded(key)) return loaded;
  const std::string path = ContentRoot(store) + "/" + key + ".shader";
  std::ifstream file(path);
  if (!file) {
    error = "unknown shader '" + key + "'";
    return nullptr;
  }
  // Checked here so a bad file is a content error, not just the magenta fallback.
  std::stringstream text;
  text << file.rdbuf();
  Shader probe;
  std::string why;
  if (!Shader::Parse(text.str(), probe, why)) {
    error = "shader '" + key + "': " + why;
    return nullptr;
  }
  return Shader::Find(key);
}

std::shared_ptr<Font> FindFont(const std::string& key, std::string& error, ContentStore* store) {
  if (key.empty() || key == "Latin") return Font::Default();  // Latin with the Chinese fallback
  if (key == "Chinese") return Font::Find(key);
  store = StoreOr(store);
  std::shared_ptr<Font> f;
  if (FromStore(store, key, f, error)) return f;
  std::error_code ec;
  if (!fs::is_regular_file(ContentRoot(store) + "/" + key, ec)) {
    error = "unknown font '" + key + "' (Latin, Chinese, or a font file's key)";
    return nullptr;
  }
  f = Font::Find(key);
  if (!f) error = "font '" + key + "' cannot be read";
  return f;
}

}  // namespace Engine::RenderAssets
