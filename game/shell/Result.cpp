/*
 * Leads from the Complete status through a delay and an optional interstitial to the opening, then
 * from the map's end to the next button or straight out of the stage. Start makes the
 * subscriptions that drive these steps. delay_ holds the pending timer, which a change to another
 * status disposes.
 */
#include "game/shell/Result.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/foundation/IObservableEx.h"
#include "game/foundation/Instance.h"
#include "game/shell/ButtonExtension.h"
#include "game/shell/StageLocator.h"
#include "game/shell/ads/AdInterstitial.h"

namespace Frostline::App::Presenter {

namespace {

void SetVisible(Engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void Result::Start() {
  stage_ = LocateStage(*this);
  Manager::GameController* game = Instance::game();
  if (!game) {
    Engine::Log::Error("Result: no game controller");
    return;
  }

  game->OnStatusObservable()
      .Subscribe([this](GameStatus s) {
        if (s == GameStatus::Complete) {
          OnComplete();
        } else {
          // A status change before the delay has passed keeps the screen shut.
          delay_.Dispose();
          if (IsShow()) Close();
        }
      })
      .AddTo(*this);

  if (Engine::GameObject* next = _Next.Get()) {
    // Stays hidden until OnMapEnd; the button search below therefore has to include inactive
    // objects.
    next->SetActive(false);
    if (auto* button = next->GetComponentInChildren<Engine::Button>(true)) {
      Ext::ButtonExtension::ClickObservable(*button)
          .First()
          .Subscribe([this] {
            if (Scene::Stage* stage = stage_.Get()) stage->OnNext();
          })
          .AddTo(*this);
    }
  }

  // The map's end. Without a map the screen goes on as if it had ended when the screen opened.
  using MapEnd = Utility::IObservableEx<Engine::Unit>;
  // Looked up by its stream interface, so this screen does not depend on the map's own type.
  MapEnd* map = _RootMap ? _RootMap->gameObject()->GetComponentInChildren<MapEnd>(true) : nullptr;
  if (map) {
    map->OnStream().Subscribe([this] { OnMapEnd(); }).AddTo(*this);
  } else {
    // The opening stands in for the map's end, since otherwise nothing would bring up the next
    // button.
    OnOpen().Subscribe([this] { OnMapEnd(); }).AddTo(*this);
  }

  const bool normal = Instance::GameMode() == GameMode::Default;
  SetVisible(_RootMap.Get(), normal);
  SetVisible(_RootGetMoney.Get(), normal);

  OnOpen().Subscribe([this] { ShowLabels(); }).AddTo(*this);
}

void Result::OnComplete() {
  Manager::GameController* game = Instance::game();
  // IsGold picks the longer wait of 2.3 s; other runs wait 0.5 s.
  const double delay = game->IsGold ? PerfectOpenDelaySec : OpenDelaySec;
  delay_ = Engine::Rx::Timer(delay).Subscribe([this] {
    Manager::GameController* g = Instance::game();
    // The status is checked again when the timer fires, with the controller looked up afresh
    // because it may have gone during the wait.
    if (g && g->IsStatus(GameStatus::Complete)) OpenWithAd();
  });
}

void Result::OpenWithAd() {
  Manager::GameController* game = Instance::game();
  // Without the data asset the threshold comes from a default-built DataSystem. If it is 5, stage
  // 4 opens directly and stage 5 goes through the ad.
  const int from =
      _DataSystem ? _DataSystem->AdInterstitialStartStageNo : Data::DataSystem{}.AdInterstitialStartStageNo;
  if (!_ShowInterstitial || game->StageDisplayNo < from) {
    Open();
    return;
  }
  // Open waits for the ad's callback, which may come after this screen is destroyed.
  Engine::Ref<Result> self(*this);
  Ad::AdInterstitial::Show([self] {
    if (Result* r = self.Get()) r->Open();
  });
}

void Result::OnMapEnd() {
  Manager::GameController* game = Instance::game();
  if (!game) return;
  // A coming bonus stage needs no click: the stage is told to go on and the next button stays
  // hidden.
  if (game->NextGameMode == GameMode::Bonus) {
    if (Scene::Stage* stage = stage_.Get()) stage->OnNext();
  } else if (Engine::GameObject* next = _Next.Get()) {
    next->SetActive(true);
  }
}

// Run at each opening and not in Start, because IsGold describes the run that has just ended.
// Without a controller the excellent label is shown.
void Result::ShowLabels() {
  const bool gold = Instance::game() && Instance::game()->IsGold;
  SetVisible(_TransExcellent.Get(), !gold);
  SetVisible(_TransPerfect.Get(), gold);
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::Result)
