#pragma once
// The stack of scenes: presenters register their scene, Change opens a scene on top (or instead of
// the others) or returns to one loaded underneath, and every step is announced on one stream so the
// presenters can play their transitions and switch cameras and input. Load / Reload replace
// everything with one scene.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/Rx.h"
#include "game/core/SceneParam.h"
#include "game/foundation/Singleton.h"

namespace Frostline::App::Manager {

class SceneManager : public Core::Singleton<SceneManager> {
 public:
  static constexpr std::string_view SingletonName = "SceneManager";

  // Registers a scene (duplicates allowed) and returns the event stream.
  Engine::Observable<SceneParam> Add(const std::string& name);
  // Unregisters the first entry with this name.
  void Remove(const std::string& name);
  // Opens `name` (as the only scene when isSingle), or returns to it when it is registered.
  void Change(const std::string& name, bool isSingle, std::any param = {});
  // Returns to the next-to-last registered scene; nothing with one or no scene.
  void Back();
  // Loads the active scene again as the only scene.
  void Reload();
  // Loads `name` as the only scene and makes it the active one.
  void Load(const std::string& name);
  // Only the Showed and Hidden events: a scene has become current.
  Engine::Observable<SceneParam> OnChangeScene();

  const std::string& ActiveName() const { return _ActiveName; }
  int LoadedSceneNum() const { return static_cast<int>(_SceneList.size()); }
  bool IsExist(const std::string& name) const;
  const std::vector<std::string>& SceneList() const { return _SceneList; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Send(SceneParam param);
  void Send(SceneEvent e, const std::string& name) { Send(SceneParam{e, name, 0, {}, {}}); }
  // Unload event, then the asynchronous unload.
  void UnloadScene(const std::string& name);
  // Showed for the active scene one frame from now, while this manager lives.
  void ShowActiveNextFrame();
  // Steps after the new scene's open transition (Change, opening).
  void FinishOpen(const std::string& name, bool isSingle);
  // Steps after the top scene's close transition (Change, returning).
  void FinishReturn(const std::string& name, bool isSingle);

  std::unique_ptr<Engine::Subject<SceneParam>> _StreamScene;
  std::unique_ptr<Engine::Subject<SceneParam>> _StreamChangeScene;
  std::vector<std::string> _SceneList;
  std::string _ActiveName;
};

}  // namespace Frostline::App::Manager
