#pragma once
// Shows an interstitial on every AdInterstitialInterval-th stage clear, counted down in the save
// (GameData.Ad.InterstitialCount): with the default 2 and a new save, the first clear shows one,
// then every second clear.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "game/core/data/DataSystem.h"

namespace Frostline::App::Presenter {

class AdInterstitial : public Engine::Behaviour {
 public:
  std::shared_ptr<Data::DataSystem> _DataSystem;
  FL_FIELDS(_DataSystem)

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Presenter
