/*
 * Turns requests to load or unload scenes into changes of the world, using a build list read from
 * JSON to map a scene's name or index to its file. The queueing calls only append to a shared
 * request list; ProcessRequests later picks the entries that are due and hands them to Run. Run
 * either unloads a scene or goes through LoadSceneNow, which can also be called directly and skips
 * the queue. The build list is read on first lookup and then kept until it is reloaded or
 * forgotten.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/ContentStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
constexpr const char* kBuildListFile = "Scenes/BuildList.json";
}

SceneLoader::SceneLoader(World& world, ContentStore& store) : world_(world), store_(store) {}

void SceneLoader::ReloadBuildList() {
  // Set before reading, so a missing or malformed file is reported once and leaves an empty list
  // instead of being read again on each lookup.
  buildLoaded_ = true;
  build_.clear();
  Json doc;
  std::string error;
  if (!ContentStore::ReadJsonFile(store_.root() + "/" + kBuildListFile, doc, error)) {
    store_.errors().Add(kBuildListFile, "", "", error);
    return;
  }
  const Json* list = doc.is_object() && doc.contains("Scenes") ? &doc["Scenes"] : nullptr;
  if (!list || !list->is_array()) {
    store_.errors().Add(kBuildListFile, "", "Scenes",
                        "expected {\"Scenes\": [{\"Index\", \"Name\", \"File\"}, ...]}");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& e = (*list)[i];
    const std::string where = "Scenes[" + std::to_string(i) + "]";
    // The order of these tests matters: indexing a const Json by key requires that the key exists.
    if (!e.is_object() || !e.contains("Name") || !e["Name"].is_string()) {
      store_.errors().Add(kBuildListFile, "", where + ".Name", "each scene needs a \"Name\"");
      continue;
    }
    BuildScene s;
    // Counts accepted entries, not raw positions. If the second of three entries has no name, the
    // third gets index 1, and an "Index" of 2 on it is reported; the entry is still added.
    s.index = static_cast<int>(build_.size());
    s.name = e["Name"].get<std::string>();
    s.file = e.contains("File") && e["File"].is_string() ? e["File"].get<std::string>()
                                                         : "Scenes/" + s.name + ".scene";
    if (e.contains("Index") && (!e["Index"].is_number_integer() || e["Index"].get<int>() != s.index)) {
      store_.errors().Add(
          kBuildListFile, "", where + ".Index",
          "the index must be the scene's position in the list (" + std::to_string(s.index) + ")");
    }
    build_.push_back(std::move(s));
  }
}

const std::vector<BuildScene>& SceneLoader::buildList() {
  if (!buildLoaded_) ReloadBuildList();
  return build_;
}

// With duplicate names the first entry wins. The pointer refers into the build list, so a reload
// invalidates it.
const BuildScene* SceneLoader::FindBuildScene(const std::string& name) {
  for (const auto& s : buildList()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const BuildScene* SceneLoader::FindBuildScene(int index) {
  const auto& list = buildList();
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void SceneLoader::LoadScene(const std::string& name, LoadSceneMode mode) {
  requests_.push_back(Request{false, name, mode, world_.time().frameCount, false, nullptr});
}

// The index is resolved now and only the name is queued, so a bad index is logged at the call and
// leaves nothing pending.
void SceneLoader::LoadScene(int buildIndex, LoadSceneMode mode) {
  const BuildScene* s = FindBuildScene(buildIndex);
  if (!s) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(s->name, mode);
}

std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneOperation>(name);
  requests_.push_back(Request{false, name, mode, world_.time().frameCount, true, op});
  return op;
}

std::shared_ptr<SceneOperation> SceneLoader::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneOperation>(name);
  // The mode is only a filler here; Run ignores it for unloads.
  requests_.push_back(Request{true, name, LoadSceneMode::Additive, world_.time().frameCount, true, op});
  return op;
}

Scene* SceneLoader::LoadSceneNow(const std::string& name, LoadSceneMode mode, std::string* error,
                                 ContentErrors* errors) {
  auto fail = [&](std::string message) -> Scene* {
    Log::Error("LoadScene: " + message);
    if (error) *error = message;
    return nullptr;
  };
  const BuildScene* entry = FindBuildScene(name);
  if (!entry) return fail("no scene named '" + name + "' in the build list");
  std::string err;
  // The file is loaded before any scene is unloaded, so a failure here returns with the current
  // scenes still in place.
  auto raw = store_.LoadFile(entry->file, std::type_index(typeid(Prefab)), err, entry->file);
  if (!raw) return fail(err);
  // This cast checks nothing at run time; it relies on the Prefab type index passed to LoadFile.
  std::shared_ptr<Prefab> prefab = std::static_pointer_cast<Prefab>(raw);
  // What the old scenes used stays loaded until the new one is built: consecutive scenes (stage
  // after stage) share most of their prefabs, materials and animations. The rest goes after.
  std::vector<std::shared_ptr<void>> previous;
  if (mode == LoadSceneMode::Single) previous = store_.LiveAssets();
  if (mode == LoadSceneMode::Single) {
    for (Scene* s : world_.loadedScenes()) world_.UnloadSceneImmediate(*s);
  }
  if (loadObserver_) loadObserver_(entry->name, mode);
  Scene& scene = world_.CreateScene(entry->name, entry->index);
  // An additive scene becomes active only when no scene is active yet.
  if (mode == LoadSceneMode::Single || !world_.activeScene()) world_.SetActiveScene(scene);
  InstantiateRoots(*prefab, scene, errors);
  return &scene;
}

bool SceneLoader::Run(const Request& r, std::string& error) {
  if (r.unload) {
    Scene* s = world_.GetSceneByName(r.name);
    if (!s) {
      error = "no loaded scene named '" + r.name + "'";
      Log::Error("UnloadScene: " + error);
      return false;
    }
    world_.UnloadSceneImmediate(*s);
    return true;
  }
  return LoadSceneNow(r.name, r.mode, &error) != nullptr;
}

void SceneLoader::ProcessRequests() {
  if (requests_.empty()) return;
  const int64_t frame = world_.time().frameCount;
  std::vector<Request> due;
  std::vector<Request> later;
  for (auto& r : requests_) {
    // Async requests complete on a frame after the one that asked for them.
    if (r.async && r.frame >= frame) {
      later.push_back(std::move(r));
    } else {
      due.push_back(std::move(r));
    }
  }
  // The queue is replaced before anything runs, so requests added during a load wait for the next
  // call and don't disturb the loop below.
  requests_ = std::move(later);
  for (const Request& r : due) {
    std::string error;
    const bool ok = Run(r, error);
    // An empty string is passed on success, so a failure without a message gets "failed" to stay
    // distinct.
    if (r.op) r.op->Finish(ok ? std::string() : (error.empty() ? "failed" : error));
  }
}

Scene* SceneLoader::activeScene() const { return world_.activeScene(); }

bool SceneLoader::SetActiveScene(const std::string& name) {
  Scene* s = world_.GetSceneByName(name);
  if (!s) return false;
  world_.SetActiveScene(*s);
  return true;
}

int SceneLoader::sceneCount() const { return world_.sceneCount(); }

std::vector<std::string> SceneLoader::loadedSceneNames() const {
  std::vector<std::string> out;
  for (Scene* s : world_.loadedScenes()) out.push_back(s->name());
  return out;
}

Scene* SceneLoader::GetSceneAt(int index) const {
  auto scenes = world_.loadedScenes();
  return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(index)] : nullptr;
}

Scene* SceneLoader::GetSceneByName(const std::string& name) const { return world_.GetSceneByName(name); }

}  // namespace Engine
