#include "game/shell/ads/presenter/AdInterstitial.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/ads/AdInterstitial.h"

namespace Frostline::App::Presenter {

void AdInterstitial::Start() {
  Manager::GameController* game = Manager::GameController::Instance();
  if (!game) return;
  game->OnStatusObservable()
      .Where([](GameStatus s) { return s == GameStatus::Complete; })
      .Subscribe([this] {
        Manager::SaveManager* save = Instance::save();
        if (!save) return;
        int& count = save->Game().Ad.InterstitialCount;
        if (--count > 0) return;
        count = _DataSystem ? _DataSystem->AdInterstitialInterval : Data::DataSystem{}.AdInterstitialInterval;
        // Not saved here: the stage flow saves one frame after every clear and writes the new count
        // with it, whereas a save inside the completion notification would write a half-settled run.
        Ad::AdInterstitial::Show([] {});
      })
      .AddTo(*this);
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::AdInterstitial)
