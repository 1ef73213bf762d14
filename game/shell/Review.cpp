/*
 * Wires the prompt's buttons, then watches for completed stages. A completion whose stage number
 * is in ReviewStageNo leads, one frame later, to Handle, which polls every frame until a trigger
 * object is active and then calls Request once. Request either runs the store's flow or shows
 * _Root, and both buttons hide _Root again.
 */
#include "game/shell/Review.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/core/ResourceManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/ButtonExtension.h"
#include "game/shell/device/Plugins.h"
#include "game/shell/device/ReviewService.h"

namespace Frostline::App::Presenter {

void Review::Start() {
  if (_BtnDecide) {
    Ext::ButtonExtension::ClickObservable(*_BtnDecide)
        .Subscribe([this] {
          // Stays empty when the resource manager or its settings are absent; the page call is
          // still made and the prompt still closes.
          std::string appleId;
          if (auto* res = Instance::res()) {
            if (const auto* settings = res->AppSettings()) appleId = settings->AppleId;
          }
          Plugins::ShowReviewPage(appleId);
          HidePrompt();
        })
        .AddTo(*this);
  }
  if (_BtnCancel) {
    Ext::ButtonExtension::ClickObservable(*_BtnCancel).Subscribe([this] { HidePrompt(); }).AddTo(*this);
  }

  Manager::GameController* game = Instance::game();
  if (!game) return;
  // The filter runs at the moment of completion, before the one-frame delay, so the number tested
  // is that of the stage just finished. With a list of 3 and 8, completing stage 3 passes and
  // stage 4 does not.
  game->OnCompletedObservable()
      .Where([this](GameStatus) {
        if (Instance::GameMode() != GameMode::Default || !_DataSystem) return false;
        const auto& list = _DataSystem->ReviewStageNo;
        const int no = Instance::game() ? Instance::game()->StageDisplayNo : 0;
        return std::find(list.begin(), list.end(), no) != list.end();
      })
      .DelayFrame(1)
      .Subscribe([this] { Handle(); })
      .AddTo(*this);
}

void Review::Handle() {
  Engine::Log::Info("Open Review");
  watch_ = Engine::Rx::EveryUpdate()
               .Where([this](const int64_t&) {
                 // With no triggers listed this is false on every frame, so no request follows.
                 // First() ends the polling, so a trigger that stays active brings one request,
                 // not one per frame.
                 return std::any_of(_Triggers.begin(), _Triggers.end(),
                                    [](const Engine::Ref<Engine::Transform>& t) {
                                      return t && t->gameObject()->activeInHierarchy();
                                    });
               })
               .First()
               .Subscribe([this] { Request(); });
}

void Review::Request() {
  // The bound is inclusive: 21.0 takes the in-app flow, 20.0 the prompt.
  if (Plugins::GetSystemVersion() >= InAppReviewMinVersion) {
    RunInAppReview();
  } else if (_Root) {
    _Root->gameObject()->SetActive(true);
  }
}

void Review::RunInAppReview() {
  // The answers may come after this object is destroyed, so the callbacks hold a Ref and test it
  // instead of capturing this.
  Engine::Ref<Review> self(*this);
  Device::ReviewService::Backend().RequestReviewFlow([self](const Device::ReviewRequest& answer) {
    if (!self) return;
    if (!answer.IsSuccessful) {
      // The store could not review now: the game goes on without a word.
      self->inAppDone_ = true;
      return;
    }
    // The done flag is set in the launch's own callback, so IsInAppReviewDone does not turn true
    // merely because the request was answered successfully.
    Device::ReviewService::Backend().LaunchReviewFlow(answer.Info, [self] {
      if (Review* r = self.Get()) r->inAppDone_ = true;
    });
  });
}

void Review::HidePrompt() {
  if (_Root) _Root->gameObject()->SetActive(false);
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::Review)
