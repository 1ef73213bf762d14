#pragma once
// The clear screen of a normal stage. It opens 0.5 s after Complete (2.3 s after a perfect run, so
// the goal's celebration plays out), behind an interstitial from AdInterstitialStartStageNo on.
// It shows the excellent or the perfect label and plays the progress map; when the map ends, the
// next button appears, or a coming bonus stage starts at once. The next button leaves the stage
// with its first click only.
#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subscription.h"
#include "game/core/data/DataSystem.h"
#include "game/shell/UIBase.h"

namespace Engine {
class Transform;
}

namespace Frostline::App::Scene {
class Stage;
}

namespace Frostline::App::Presenter {

class Result : public Core::UI::UIBase {
 public:
  FL_FIELDS(_DataSystem, _Next, _RootMap, _RootGetMoney, _TransExcellent, _TransPerfect, _ShowInterstitial)
  std::shared_ptr<Data::DataSystem> _DataSystem;
  // The scene shows interstitials from here (from AdInterstitialStartStageNo on) or through another
  // trigger, such as the every-few-clears presenter; the scene asset chooses.
  bool _ShowInterstitial = true;
  Engine::Ref<Engine::GameObject> _Next;  // carries the next button
  Engine::Ref<Engine::Transform> _RootMap;
  Engine::Ref<Engine::Transform> _RootGetMoney;
  Engine::Ref<Engine::Transform> _TransExcellent;
  Engine::Ref<Engine::Transform> _TransPerfect;

  static constexpr double OpenDelaySec = 0.5;
  static constexpr double PerfectOpenDelaySec = 2.3;

 protected:
  void Start() override;

 private:
  void OnComplete();
  // The delay has passed with the status still Complete.
  void OpenWithAd();
  void OnMapEnd();
  void ShowLabels();

  Engine::Ref<Scene::Stage> stage_;
  Engine::Subscription delay_;
};

}  // namespace Frostline::App::Presenter
