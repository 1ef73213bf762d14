/*
 * Keeps a list of registered scene names and walks each scene change through a chain of events.
 * Opening sends PreLoad, loads the scene, sends Loaded and waits; returning sends Hide and waits.
 * In both cases a listener has to run the event's callback before the second half goes on to
 * Showed or Hidden and any unloading. Event reactions and callbacks may outlive the manager, so
 * these steps hold a Ref to it and test that before going on.
 */
#include "game/core/SceneManager.h"

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Scene.h"

namespace Frostline::App::Manager {

// The first registration sets _ActiveName; after that it changes through Change and Load. The
// stream is created here, so events sent before the first Add are not delivered on it.
Engine::Observable<SceneParam> SceneManager::Add(const std::string& name) {
  _SceneList.push_back(name);
  if (_ActiveName.empty()) _ActiveName = name;
  if (!_StreamScene) _StreamScene = std::make_unique<Engine::Subject<SceneParam>>();
  return _StreamScene->AsObservable();
}

void SceneManager::Remove(const std::string& name) {
  auto it = std::find(_SceneList.begin(), _SceneList.end(), name);
  if (it != _SceneList.end()) _SceneList.erase(it);
}

bool SceneManager::IsExist(const std::string& name) const {
  return std::find(_SceneList.begin(), _SceneList.end(), name) != _SceneList.end();
}

Engine::Observable<SceneParam> SceneManager::OnChangeScene() {
  if (!_StreamChangeScene) _StreamChangeScene = std::make_unique<Engine::Subject<SceneParam>>();
  return _StreamChangeScene->AsObservable();
}

void SceneManager::Send(SceneParam param) {
  // A reaction may unload this manager's scene; keep what the second send needs.
  const bool change = param.Event == SceneEvent::Showed || param.Event == SceneEvent::Hidden;
  Engine::Ref<SceneManager> self(this);
  if (_StreamScene) _StreamScene->OnNext(param);
  if (change && self.Get() && _StreamChangeScene) _StreamChangeScene->OnNext(param);
}

void SceneManager::Change(const std::string& name, bool isSingle, std::any param) {
  _ActiveName = name;
  Engine::Ref<SceneManager> self(this);
  if (!IsExist(name)) {
    Send(SceneEvent::PreLoad, name);
    auto op = Engine::Scenes::LoadSceneAsync(
        name, isSingle ? Engine::LoadSceneMode::Single : Engine::LoadSceneMode::Additive);
    // A failed load stops here: the engine has logged why.
    op->OnCompleted([self, op = op.get(), name, isSingle, param = std::move(param)] {
      SceneManager* m = self.Get();
      if (!m || op->failed()) return;
      m->Send(SceneParam{SceneEvent::Loaded, name, m->LoadedSceneNum(),
                         [self, name, isSingle] {
                           if (SceneManager* mm = self.Get()) mm->FinishOpen(name, isSingle);
                         },
                         param});
    });
    return;
  }
  // The name sent with Hide is the scene being returned to, not the one that closes.
  Send(SceneParam{SceneEvent::Hide, name, LoadedSceneNum(),
                  [self, name, isSingle] {
                    if (SceneManager* m = self.Get()) m->FinishReturn(name, isSingle);
                  },
                  std::move(param)});
}

void SceneManager::FinishOpen(const std::string& name, bool isSingle) {
  Engine::Ref<SceneManager> self(this);
  Send(SceneEvent::Showed, name);
  if (!isSingle || !self.Get()) return;
  auto& loader = Engine::Scenes::Loader();
  // The minimum keeps i inside _SceneList when more scenes are loaded than registered. With 3
  // loaded and 3 registered, indexes 0 and 1 are looked at and the last scene is left alone.
  const int count = std::min(loader.sceneCount() - 1, LoadedSceneNum());
  std::vector<std::string> unload;
  for (int i = 0; i < count; ++i) {
    Engine::Scene* s = loader.GetSceneAt(i);
    if (s && s->name() != name) unload.push_back(_SceneList[static_cast<size_t>(i)]);
  }
  for (const auto& n : unload) UnloadScene(n);
}

void SceneManager::FinishReturn(const std::string& name, bool isSingle) {
  // Names are copied before any unloading, since a reaction to Unload may call Remove and
  // invalidate iterators into _SceneList.
  std::vector<std::string> unload;
  if (isSingle) {
    for (const auto& n : _SceneList) {
      if (n != name) unload.push_back(n);
    }
  } else {
    // Everything stacked above the first entry of `name`; a duplicate entry of `name` itself names
    // the scene being returned to, which must stay.
    auto first = std::find(_SceneList.begin(), _SceneList.end(), name);
    // With A, B, C registered, returning to A unloads B and C; with A, B, A only B goes. A name
    // that is not found leaves the range empty instead of stepping past the end.
    for (auto it = first == _SceneList.end() ? first : first + 1; it != _SceneList.end(); ++it) {
      if (*it != name) unload.push_back(*it);
    }
  }
  Engine::Ref<SceneManager> self(this);
  for (const auto& n : unload) {
    UnloadScene(n);
    if (!self.Get()) return;
  }
  Send(SceneEvent::Hidden, name);
}

void SceneManager::UnloadScene(const std::string& name) {
  // The event goes first so that listeners can react before the unload is requested. The entry
  // stays in _SceneList until Remove is called.
  Send(SceneEvent::Unload, name);
  (void)Engine::Scenes::UnloadSceneAsync(name);
}

void SceneManager::Back() {
  if (_SceneList.size() <= 1) return;
  Change(_SceneList[_SceneList.size() - 2], false, {});
}

void SceneManager::Reload() {
  if (_ActiveName.empty()) return;
  Engine::Scenes::LoadScene(_ActiveName);
  ShowActiveNextFrame();
}

void SceneManager::Load(const std::string& name) {
  _ActiveName = name;
  Engine::Scenes::LoadScene(name);
  ShowActiveNextFrame();
}

void SceneManager::ShowActiveNextFrame() {
  // _ActiveName is read when the timer fires, not now. AddTo ends the subscription with the
  // manager, which keeps the captured this valid.
  Engine::Rx::TimerFrame(1).Subscribe([this] { Send(SceneEvent::Showed, _ActiveName); }).AddTo(*this);
}

void SceneManager::Awake() { GuardDuplicate(); }

void SceneManager::Start() {
  Engine::Rx::TimerFrame(1)
      .Subscribe([this] {
        Engine::Scene* active = Engine::Scenes::Loader().activeScene();
        Send(SceneEvent::Showed, active ? active->name() : std::string());
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Manager
