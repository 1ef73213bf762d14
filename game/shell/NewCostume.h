#pragma once
// The new-costume screen after a bonus stage. It pulls the camera back, opens over a showcase set
// and shows one of four layouts: the costume to come (with a rewarded video that wins it now),
// the costume just won, or, once every costume is owned, the coin reward to come or just paid.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/data/DataGame.h"
#include "game/shell/UIBase.h"

namespace Engine {
class Button;
class Prefab;
class Text;
class Transform;
}  // namespace Engine

namespace Frostline::App::Scene {
class Stage;
}

namespace Frostline::App::Presenter {

class NewCostume : public Core::UI::UIBase {
 public:
  // 2 when no costume is left to win, plus 1 when the diamonds reached the maximum.
  enum class ShowType : int32_t { SkinNonMax = 0, SkinMax = 1, MoneyNonMax = 2, MoneyMax = 3 };

  static constexpr float DelaySec = 3.0f;
  static constexpr float DelaySecLater = 1.5f;

  std::shared_ptr<Data::DataGame> _DataGame;
  std::shared_ptr<Engine::Prefab> _TemplateScene;
  Engine::Ref<Engine::Button> _Next;
  Engine::Ref<Engine::Text> _Title;
  std::string _NewCostume;
  std::string _BigBonus;
  Engine::Ref<Engine::Transform> _GetMoney;
  Engine::Ref<Engine::Transform> _RootPresent;
  Engine::Ref<Engine::Button> _BtnVideo;
  Engine::Ref<Engine::Button> _BtnLater;
  FL_FIELDS(_DataGame, _TemplateScene, _Next, _Title, _NewCostume, _BigBonus, _GetMoney, _RootPresent,
            _BtnVideo, _BtnLater)

  ShowType CurrentShowType() const { return showType_.Value(); }
  Engine::Observable<ShowType> OnShowTypeObservable() const { return showType_; }
  bool IsCostume() const { return isCostume_; }
  // The showcase made by the last opening (null before).
  Engine::GameObject* SceneObject() const { return scene_.Get(); }

  // Shows the layout for `type`; its timed parts wait `delay` seconds (scaled).
  void SetupLayout(ShowType type, float delay);

 protected:
  void Start() override;

 private:
  void OnStatusNewCostume();
  void OnOpened();
  void OnVideoWatched();
  // Runs fn after `seconds` unless the layout is rebuilt first.
  void After(float seconds, std::function<void()> fn);

  bool isCostume_ = false;
  Engine::ReactiveProperty<ShowType> showType_{ShowType::SkinNonMax};
  Engine::Ref<Scene::Stage> stage_;
  Engine::Ref<Engine::GameObject> scene_;
};

}  // namespace Frostline::App::Presenter
