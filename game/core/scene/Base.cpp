/*
 * Moves a scene between Active, Inactive and Destroy as the scene manager's events arrive. Awake
 * gathers the camera, canvas group and input, then subscribes OnSceneEvent, which compares the
 * event's name with its own scene to tell opening and uncovering from being covered or closed.
 * inputOn_ doubles as the mark of the scene on top, and _ActiveCameras keeps what covering
 * switched off. Change, Back and Reload call the manager through Leave, once the clean-up jobs are
 * done.
 */
#include "game/core/scene/Base.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ICoinCounter.h"
#include "game/core/SceneInput.h"
#include "game/core/SceneManager.h"
#include "game/core/SoundManager.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Scene {

using Manager::SceneEvent;
using Manager::SceneParam;

// References and defaults are read before the subscription because the event handlers use them,
// and the name before Add, which registers under it. Init comes last, so a subclass already sees
// Status::Active.
void Base::Awake() {
  if (auto* canvas = GetComponentInChildren<Engine::Canvas>(true)) {
    canvasGroup_.Reset(canvas->GetComponent<Engine::CanvasGroup>());
  }
  input_.Reset(GetComponentInChildren<Core::SceneInput>(true));
  if (Core::SceneInput* in = input_.Get()) inputOn_ = in->enabled();
  if (auto* cam = GetComponentInChildren<Engine::Camera>(true)) {
    camera_.Reset(cam);
    defaultDepth_ = cam->depth;
    defaultClear_ = cam->clearFlags;
  }
  if (Engine::Scene* s = gameObject()->scene()) sceneName_ = s->name();

  if (Manager::SceneManager* manager = Instance::scene()) {
    _Stream = manager->Add(sceneName_);
    _Stream.Subscribe([this](const SceneParam& e) { OnSceneEvent(e); }).AddTo(*this);
  }
  SetStatus(Status::Active);
  Init();
}

void Base::OnDestroy() {
  // The result of Instance::scene() is used without a null check, so IsInstance has to confirm a
  // manager first.
  if (Manager::SceneManager::IsInstance()) Instance::scene()->Remove(sceneName_);
}

void Base::OnSceneEvent(const SceneParam& e) {
  const bool own = e.Name == sceneName_;
  switch (e.Event) {
    case SceneEvent::PreLoad:
      // A scene is loading on top.
      if (inputOn_) SetInput(false);
      break;
    case SceneEvent::Loaded:
      if (own) OnLoaded(e);
      break;
    case SceneEvent::Showed:
      if (own) {
        if (Engine::Camera* cam = camera_.Get()) cam->depth = defaultDepth_;
        SetInput(true);
        GiveCoinCounterCamera(true);
      } else if (status() != Status::Inactive) {
        // The scene below stops rendering.
        SetActiveChild(false);
        // This status also protects the remembered cameras: a second SetActiveChild(false) would
        // clear the list, find no enabled camera and leave nothing to switch back on.
        SetStatus(Status::Inactive);
      }
      break;
    case SceneEvent::Hide:
      // With B on top of A, a Hide naming A makes B fade out here, while A takes the branch below
      // and turns its cameras on at once, to be seen under the fade. A's input waits for Hidden.
      if (!own && inputOn_) {
        OnHideOther(e);
      } else if (own && status() != Status::Active) {
        _Param = e.Param;
        SetActiveChild(true);
        SetStatus(Status::Active);
      }
      break;
    case SceneEvent::Hidden:
      if (own) {
        SetInput(true);
        GiveCoinCounterCamera(true);
      }
      break;
    case SceneEvent::Unload:
      if (own) SetStatus(Status::Destroy);
      break;
  }
}

void Base::OnLoaded(const SceneParam& e) {
  Engine::Camera* cam = camera_.Get();
  if (cam) cam->depth = static_cast<float>(e.Priority);
  SetInput(false);
  _Param = e.Param;
  // Copied out of e, since the animation may end long after this handler has returned.
  auto done = e.CallbackAnim;
  if (_OpenCustomAnim) {
    _OpenCustomAnim([done] {
      if (done) done();
    });
  } else if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
    group->alpha = 0.0f;
    // Clearing depth alone keeps the picture of the scenes below visible through the fade; the
    // default flags return when it completes.
    if (cam) cam->clearFlags = Engine::CameraClearFlags::Depth;
    Engine::Ref<Engine::CanvasGroup> g(group);
    Engine::Tweens::To([g] { return g ? g->alpha : 1.0f; },
                       [g](const float& a) {
                         if (g) g->alpha = a;
                       },
                       1.0f, FadeSec)
        .SetLink(*this)
        .OnComplete([this, done] {
          if (Engine::Camera* c = camera_.Get()) c->clearFlags = defaultClear_;
          if (done) done();
        });
  } else if (done) {
    done();
  }
  FadeSprites(1.0f);
  GiveCoinCounterCamera(false);
}

void Base::OnHideOther(const SceneParam& e) {
  // This scene is on top and closes in favour of the named one.
  Engine::Camera* cam = camera_.Get();
  if (cam) cam->depth = static_cast<float>(e.Priority);
  SetInput(false);
  auto done = e.CallbackAnim;
  if (_CloseCustomAnim) {
    _CloseCustomAnim([done] {
      if (done) done();
    });
  } else if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
    if (cam) cam->clearFlags = Engine::CameraClearFlags::Depth;
    Engine::Ref<Engine::CanvasGroup> g(group);
    Engine::Tweens::To([g] { return g ? g->alpha : 0.0f; },
                       [g](const float& a) {
                         if (g) g->alpha = a;
                       },
                       0.0f, FadeSec)
        .SetLink(*this)
        .OnComplete([this, done] {
          if (Engine::Camera* c = camera_.Get()) {
            // Once disabled, the camera draws nothing, so putting its default clear flags back
            // cannot paint over the scene below.
            c->SetEnabled(false);
            c->clearFlags = defaultClear_;
          }
          if (done) done();
        });
  } else if (done) {
    done();
  }
  FadeSprites(0.0f);
  GiveCoinCounterCamera(false);
}

// Each tween starts from the sprite's current alpha and is linked to that sprite, not to the
// scene, so destroying one sprite leaves the other fades running. Inactive children are included.
// The transition's callback does not wait for these tweens.
void Base::FadeSprites(float alpha) {
  for (Engine::SpriteRenderer* sprite : GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
    Engine::Ref<Engine::SpriteRenderer> s(sprite);
    Engine::Tweens::Alpha([s] { return s ? s->color : Engine::Color::White(); },
                          [s](const Engine::Color& c) {
                            if (s) s->color = c;
                          },
                          alpha, FadeSec)
        .SetLink(*sprite);
  }
}

void Base::GiveCoinCounterCamera(bool own) {
  if (Game::Money::ICoinCounter* coin = Game::Money::ICoinCounter::Get())
    coin->SetCamera(own ? gameObject() : nullptr);
}

void Base::SetInput(bool on) {
  inputOn_ = on;
  if (Core::SceneInput* in = input_.Get()) in->SetEnabled(on);
}

void Base::SetActiveChild(bool active) {
  if (!active) {
    _ActiveCameras.clear();
    for (Engine::Camera* cam : GetComponentsInChildren<Engine::Camera>(true)) {
      // Cameras that were already off are not remembered, so uncovering does not switch them on:
      // with two of three enabled, just those two come back.
      if (!cam->enabled()) continue;
      _ActiveCameras.emplace_back(cam);
      cam->SetEnabled(false);
    }
    return;
  }
  for (auto& ref : _ActiveCameras) {
    if (Engine::Camera* cam = ref.Get()) cam->SetEnabled(true);
  }
  _ActiveCameras.clear();
}

void Base::PlaySe() {
  if (auto* sound = Instance::sound()) sound->PlaySe(App::Manager::SoundManager::Se::Decide);
}

Engine::Observable<Engine::Unit> Base::OnActiveObservable() const {
  return _StatusStream.Where([](Status s) { return s == Status::Active; }).AsUnitObservable();
}
Engine::Observable<Engine::Unit> Base::OnInactiveObservable() const {
  return _StatusStream.Where([](Status s) { return s == Status::Inactive; }).AsUnitObservable();
}
Engine::Observable<Engine::Unit> Base::OnDestroyObservable() const {
  return _StatusStream.Where([](Status s) { return s == Status::Destroy; }).AsUnitObservable();
}

void Base::Change(const std::string& name, bool isSingle, std::any param) {
  Leave([name, isSingle, param = std::move(param)] {
    if (Manager::SceneManager* m = Instance::scene()) m->Change(name, isSingle, param);
  });
}

void Base::Back() {
  Leave([] {
    if (Manager::SceneManager* m = Instance::scene()) m->Back();
  });
}

void Base::Reload() {
  Leave([] {
    if (Manager::SceneManager* m = Instance::scene()) m->Reload();
  });
}

// With no jobs, `leave` runs before this call returns; otherwise it runs on from a routine,
// possibly frames later.
void Base::Leave(std::function<void()> leave) {
  if (_CleanupCheckList.empty()) {
    leave();
    return;
  }
  (void)Engine::StartRoutine(*this, LeaveAfterCleanup(std::move(leave)));
}

// `leave` is taken by value so that the coroutine's frame owns it; a reference would dangle once
// Leave returned at the first suspension.
Engine::Routine Base::LeaveAfterCleanup(std::function<void()> leave) {
  co_await CheckCleanup();
  leave();
}

Engine::Routine Base::CheckCleanup() {
  // Index-based: a job's Start may add further jobs.
  for (size_t i = 0; i < _CleanupCheckList.size(); ++i) {
    if (_CleanupCheckList[i].Start) _CleanupCheckList[i].Start();
    // The job is looked up by index on every poll because AddCleanupList may reallocate the vector
    // while this waits, which would invalidate a held reference. A job without Check counts as
    // done.
    co_await Engine::WaitUntil(
        [this, i] { return !_CleanupCheckList[i].Check || _CleanupCheckList[i].Check(); });
  }
}

}  // namespace Frostline::App::Scene
