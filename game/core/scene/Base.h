#pragma once
// The presenter on a scene's root. It registers the scene with the scene manager and follows the
// manager's events: it plays the scene's open and close transitions (a canvas-group fade unless a
// subclass sets custom ones), switches the scene's cameras and input as scenes are stacked, and
// leaves the scene (Change, Back, Reload) once its clean-up jobs have finished.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Rx.h"
#include "game/core/SceneParam.h"
#include "game/core/scene/CleanupParam.h"

namespace Engine {
class CanvasGroup;
}

namespace Frostline::Core {
class SceneInput;
}

namespace Frostline::App::Scene {

class Base : public Engine::Behaviour {
 public:
  static constexpr float FadeSec = 0.5f;

  enum class Status : int32_t { Notset = -1, Active = 0, Inactive = 1, Destroy = 2 };

  // Called at the end of the component's creation, after registration.
  virtual void Init() {}

  // Leave the scene through the scene manager, after the clean-up jobs.
  void Change(const std::string& name, bool isSingle, std::any param = {});
  void Back();
  void Reload();

  void AddCleanupList(CleanupParam param) { _CleanupCheckList.push_back(std::move(param)); }
  // Runs the jobs in order: Start, then Check once per frame until it is true.
  Engine::Routine CheckCleanup();

  Engine::Observable<Engine::Unit> OnActiveObservable() const;
  Engine::Observable<Engine::Unit> OnInactiveObservable() const;
  Engine::Observable<Engine::Unit> OnDestroyObservable() const;
  Status status() const { return _StatusStream.Value(); }

  // Off: remember the scene's enabled cameras and disable them; on: enable those again.
  void SetActiveChild(bool active);
  // The "Decide" sound effect, when there is a sound manager.
  void PlaySe();

  // The parameter the opener passed, as a T; null when none (or another type) was passed.
  template <class T>
  const T* Param() const {
    return std::any_cast<T>(&_Param);
  }

  const std::string& SceneName() const { return sceneName_; }
  bool IsInputOn() const { return inputOn_; }
  Engine::Camera* SceneCamera() const { return camera_.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

  // Replacements for the default open / close fades; each must call its argument when done.
  std::function<void(std::function<void()>)> _OpenCustomAnim;
  std::function<void(std::function<void()>)> _CloseCustomAnim;

 private:
  void OnSceneEvent(const Manager::SceneParam& e);
  void OnLoaded(const Manager::SceneParam& e);
  void OnHideOther(const Manager::SceneParam& e);
  void SetInput(bool on);
  void SetStatus(Status s) { _StatusStream.SetValue(s); }
  // Tweens the alpha of every sprite renderer below the root.
  void FadeSprites(float alpha);
  void GiveCoinCounterCamera(bool own);
  // Runs `leave` now, or after the clean-up jobs.
  void Leave(std::function<void()> leave);
  Engine::Routine LeaveAfterCleanup(std::function<void()> leave);

  std::any _Param;
  Engine::Observable<Manager::SceneParam> _Stream;
  std::vector<Engine::Ref<Engine::Camera>> _ActiveCameras;
  Engine::ReactiveProperty<Status> _StatusStream{Status::Notset};
  std::vector<CleanupParam> _CleanupCheckList;

  Engine::Ref<Engine::CanvasGroup> canvasGroup_;
  Engine::Ref<Core::SceneInput> input_;
  Engine::Ref<Engine::Camera> camera_;
  float defaultDepth_ = 0.0f;
  Engine::CameraClearFlags defaultClear_ = Engine::CameraClearFlags::Skybox;
  std::string sceneName_;
  bool inputOn_ = true;
};

}  // namespace Frostline::App::Scene
