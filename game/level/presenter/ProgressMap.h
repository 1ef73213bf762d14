#pragma once
// The map of the current group of three levels, shown on the result screen: it numbers the group's
// levels, plays the animator's branch for the level just played and, when that animation has ended,
// fires its end stream once. After the group's last level the map moves onto a canvas of its own that
// outlives the scene change, so it stays on screen until the next scene has been shown, whichever scene manager reports it.

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Text.h"
#include "game/foundation/IObservableEx.h"

namespace Engine {
class Animator;
}
namespace Frostline::App::Manager {
class SceneManager;
}

namespace Frostline::App::Presenter {

class ProgressMap : public Engine::Behaviour, public Utility::IObservableEx<Engine::Unit> {
 public:
  FL_FIELDS(_Nos, _TemplateCanvas)

  // Levels per group.
  static constexpr int ShowNum = 3;

  std::vector<Engine::Ref<Engine::Text>> _Nos;      // one per level of the group
  std::shared_ptr<Engine::Prefab> _TemplateCanvas;  // carries the map after a group's last level

  // Fires once, when the map's animation has ended.
  Engine::Observable<Engine::Unit> OnStream() override { return _EndStream.AsObservable(); }

  // The level number text i shows for displayed level d, and d's place in its group (1 ... 3).
  static int NumberAt(int displayNo, int i);
  static int BranchOf(int displayNo);

  int branch() const { return branch_; }
  bool ended() const { return ended_; }
  // The carrying canvas, once made.
  Engine::GameObject* carrier() const { return carrier_.Get(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void End();
  void CarryOver();
  // Destroys the carrier one frame after `scenes` next reports Showed.
  void WatchSceneManager(Manager::SceneManager* scenes);

  Engine::Subject<Engine::Unit> _EndStream;
  Engine::Ref<Engine::Animator> anim_;
  Engine::Ref<Engine::GameObject> carrier_;
  Engine::Ref<Manager::SceneManager> watched_;
  Engine::Subscription showed_;
  int branch_ = 1;
  bool ended_ = false;
};

}  // namespace Frostline::App::Presenter
