/*
 * Fades an overlay out after the active scene changes, then destroys its object. Awake notes the
 * current build index; Update compares against it and, at the first difference, starts a single
 * tween, since fading_ is never reset.
 */
#include "game/shell/device/Splash.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Frostline::Utility {

namespace {

// With no world or no active scene the index reads as -1, which Update treats as a scene like any
// other.
int ActiveBuildIndex() {
  Engine::World* world = Engine::World::Current();
  Engine::Scene* scene = world ? world->activeScene() : nullptr;
  return scene ? scene->buildIndex() : -1;
}

}  // namespace

void Splash::Awake() {
  _BuildIndex = ActiveBuildIndex();
  // It outlives the scene it starts in, to fade over the next one.
  if (Engine::World* world = Engine::World::Current()) world->DontDestroyOnLoad(*gameObject());
}

void Splash::Update() {
  const int index = ActiveBuildIndex();
  if (fading_ || index == _BuildIndex) return;
  _BuildIndex = index;
  fading_ = true;
  Engine::Ref<Engine::CanvasGroup> group = _Splash;
  Engine::Ref<Engine::GameObject> self(*gameObject());
  // Unscaled time keeps the fade going at time scale 0, and the link ties the tween to this
  // component.
  Engine::Tweens::To<float>(
      [group] { return group ? group->alpha : 0.0f; },
      [group](const float& a) {
        if (Engine::CanvasGroup* g = group.Get()) g->alpha = a;
      },
      0.0f, _FadeSec)
      .SetEase(Engine::Ease::Linear)
      .SetIgnoreTimeScale()
      .SetLink(*this)
      .OnComplete([self] {
        if (self) Engine::Object::Destroy(self.Get());
      });
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::Splash)
