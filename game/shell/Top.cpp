#include "game/shell/KeyNavigator.h"
#include "game/shell/Top.h"

#include <memory>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/shell/ButtonExtension.h"
#include "game/shell/UIManager.h"

namespace Frostline::App::Presenter {

void Top::Start() {
  OnOpen().Subscribe([this] { WatchFirstTap(); }).AddTo(*this);
  OnPreClose().Subscribe([this] { tap_.Dispose(); }).AddTo(*this);
  if (auto* game = Instance::game()) {
    // Play may also start another way (a developer path): the title then goes away untapped.
    game->OnStatusObservable()
        .Subscribe([this](GameStatus s) {
          if (s == GameStatus::Top) {
            Open();
          } else if (IsShow()) {
            Close();
          }
        })
        .AddTo(*this);
  }
  if (Engine::Button* shop = _BtnShop.Get()) {
    Ext::ButtonExtension::ClickObservable(*shop)
        .Where([this](const Engine::Unit&) { return !lock_; })
        .Subscribe([this] { OpenShop(); })
        .AddTo(*this);
  }
}

void Top::WatchFirstTap() {
  // Input is read in the update phase, after the event system has marked touches on UI controls.
  tap_ = Engine::Rx::EveryUpdate()
             .Where([this](const int64_t&) {
               if (!(Engine::Input::GetMouseButtonDown(0) || KeyNavigator::ScreenConfirmed()) || lock_) return false;
               auto* ui = Instance::ui();
               auto* game = Instance::game();
               return !(ui && ui->IsOperation()) && !(game && game->IsOverrideScene);
             })
             .First()
             .Subscribe([this] {
               // Setting Play closes the screen through the status reaction, which ends this
               // subscription; nothing below reads the reaction's captures.
               Top* self = this;
               if (auto* game = Instance::game()) game->SetStatus(GameStatus::Play);
               if (self->IsShow()) self->Close();
             });
}

void Top::OpenShop() {
  lock_ = true;
  auto param = std::make_shared<Core::UI::PopupParam>();
  Engine::Ref<Top> self(*this);
  param->SetClose([self] {
    if (Top* top = self.Get()) top->lock_ = false;
  });
  auto* ui = Instance::ui();
  if (ui) ui->Show(ShopScreenName, param);
  if (!param->UIBase()) {
    Engine::Log::Warning(std::string("Top: no ") + ShopScreenName + " answered; the shop stays closed");
    lock_ = false;
  }
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::Top)
