/*
 * Takes the screen from the NewCostume status to the call that leaves the stage. The status
 * handler moves the camera and then calls Open; the open event builds the showcase and picks a
 * layout; a finished video switches to the matching Max layout. isCostume_ selects the skin or the
 * money pair throughout, and SetupLayout alone decides which controls are visible. The showcase
 * follows through showType_, which it receives as a stream.
 */
#include "game/shell/NewCostume.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/TextData.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"
#include "game/level/money/Coin.h"
#include "game/shell/ButtonExtension.h"
#include "game/shell/NewCostumeScene.h"
#include "game/shell/ads/AdVideo.h"

FL_TYPE(Frostline::App::Presenter::NewCostume)
FL_ENUM(Frostline::App::Presenter::NewCostume::ShowType, SkinNonMax, SkinMax, MoneyNonMax, MoneyMax)

namespace Frostline::App::Presenter {

namespace {
void SetShown(Engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
// Switches the control's parent so that whatever is grouped with the control goes with it. A
// control without a parent is switched itself.
void SetShownParent(Engine::Component* c, bool shown) {
  if (!c) return;
  Engine::Transform* parent = c->transform()->parent();
  (parent ? parent->gameObject() : c->gameObject())->SetActive(shown);
}
}  // namespace

void NewCostume::Start() {
  Manager::GameController* game = Instance::game();
  isCostume_ = game && game->UnlockSkinNo >= 0;
  stage_ = GetComponentInParent<Scene::Stage>(true);

  if (game) {
    game->OnStatusObservable()
        .Where([](GameStatus s) { return s == GameStatus::NewCostume; })
        .Subscribe([this] { OnStatusNewCostume(); })
        .AddTo(*this);
  }
  OnOpen().Subscribe([this] { OnOpened(); }).AddTo(*this);

  auto next = [this] {
    if (Scene::Stage* stage = stage_.Get()) stage->OnNext();
  };
  // First() lets one click through per button, so a double tap calls OnNext once.
  if (_Next) Ext::ButtonExtension::ClickObservable(*_Next).First().Subscribe(next).AddTo(*this);
  if (_BtnLater) Ext::ButtonExtension::ClickObservable(*_BtnLater).First().Subscribe(next).AddTo(*this);

  if (_BtnVideo) {
    // The stream may be absent; the button then keeps the interactable state it already has.
    if (auto ready = Ad::AdVideo::OnStream()) {
      Engine::Ref<Engine::Button> btn(_BtnVideo.Get());
      ready
          ->Subscribe([btn](bool can) {
            if (Engine::Button* b = btn.Get()) b->interactable = can;
          })
          .AddTo(*this);
    }
    Ext::ButtonExtension::OnClickAsObservable(*_BtnVideo)
        .Subscribe([this] {
          // AddTo covers the click subscription but not the callback handed to the ad, so that
          // callback checks a Ref in case the screen has gone by then.
          Engine::Ref<NewCostume> self(this);
          Ad::AdVideo::Show([self] {
            if (NewCostume* s = self.Get()) s->OnVideoWatched();
          });
        })
        .AddTo(*this);
  }
}

void NewCostume::OnStatusNewCostume() {
  // Fixed again here: the controller copies the costume to come from the save when it first runs,
  // which may be after this screen's start.
  if (Manager::GameController* game = Instance::game()) isCostume_ = game->UnlockSkinNo >= 0;
  Engine::Camera* camera = Engine::Camera::main();
  // With no camera there is no tween whose completion could open the screen, so it opens at once.
  if (!camera) {
    Open();
    return;
  }
  // A running animator could write the camera's position against the tween below.
  if (auto* anim = camera->GetComponent<Engine::Animator>()) anim->SetEnabled(false);
  Engine::Ref<NewCostume> self(this);
  Engine::Tweens::LocalMove(*camera->transform(), Engine::Vector3(0.0f, 0.0f, -5.0f), 1.0f)
      .OnComplete([self] {
        if (NewCostume* s = self.Get()) s->Open();
      });
}

// Swaps the stage for the showcase. The showcase gets the layout stream before SetupLayout, at the
// end, publishes the layout for this opening.
void NewCostume::OnOpened() {
  if (_TemplateScene) {
    Engine::GameObject* set = Engine::Instantiate(*_TemplateScene);
    scene_ = set;
    if (auto* showcase = set->GetComponentInChildren<Game::Gimmick::NewCostumeScene>(true))
      showcase->SetShowStream(showType_);
  }
  if (Engine::Camera* camera = Engine::Camera::main()) {
    if (Engine::GameObject* anchor = Engine::GameObject::FindWithTag(Tag::Game::NewCostumeCamera)) {
      // Passing false gives up the camera's world pose; the zero position and identity rotation
      // then put it exactly on the anchor.
      camera->transform()->SetParent(anchor->transform(), false);
      camera->transform()->SetLocalPosition(Engine::Vector3(0.0f));
      camera->transform()->SetLocalRotation(Engine::Quat::identity);
    }
  }
  // The camera is moved before these are hidden. Had it been below one of them, it would otherwise
  // be switched off too.
  if (Engine::GameObject* player = Def::Player()) player->SetActive(false);
  if (Engine::GameObject* root = Engine::GameObject::FindWithTag(Tag::Game::StageRoot))
    root->SetActive(false);
  if (auto* coin = Game::Money::Coin::Get()) coin->Hide();

  Manager::GameController* game = Instance::game();
  const bool atMax = game && game->DiamondNum() >= game->DiamondMax;
  // The sum is the enum value: a costume to win with the diamonds below the maximum gives 0 + 0,
  // SkinNonMax; no costume left and the maximum reached gives 2 + 1, MoneyMax. Without a
  // controller atMax is false.
  SetupLayout(static_cast<ShowType>((isCostume_ ? 0 : 2) + (atMax ? 1 : 0)), 1.0f);
}

// Goes straight to the Max layout whatever the diamond count. The reward is set before Save so
// that anything it changes in the save data is written too, and the zero delay makes the layout
// appear within this call.
void NewCostume::OnVideoWatched() {
  if (Scene::Stage* stage = stage_.Get()) stage->SetBonusReward(1.0f);
  if (auto* save = Instance::save()) save->Save();
  SetupLayout(isCostume_ ? ShowType::SkinMax : ShowType::MoneyMax, 0.0f);
}

void NewCostume::After(float seconds, std::function<void()> fn) {
  Engine::Ref<NewCostume> self(this);
  auto run = [self, fn = std::move(fn)] {
    if (self.Get()) fn();
  };
  // Without a wait fn runs before After returns, so the caller must have finished its own set-up
  // by then.
  if (seconds <= 0.0f) {
    run();
    return;
  }
  // An empty tween serves as the timer. Its target is what lets SetupLayout cancel it, and the
  // link ties it to this component's lifetime.
  Engine::Tweens::Value(0.0f, 1.0f, seconds, [](const float&) {})
      .SetTarget(gameObject())
      .SetLink(*this)
      .OnComplete(std::move(run));
}

void NewCostume::SetupLayout(ShowType type, float delay) {
  showType_.SetValue(type);
  SetShown(_Next.Get(), false);
  SetShown(_GetMoney.Get(), false);
  SetShown(_RootPresent.Get(), false);
  SetShownParent(_BtnVideo.Get(), false);
  SetShown(_BtnLater.Get(), false);
  // The title follows isCostume_ and not type, so callers have to pass a type from the matching
  // pair.
  if (_Title) _Title->text = Utility::TextData::Get(isCostume_ ? _NewCostume : _BigBonus);
  // Drops the waits of the previous layout, which could otherwise show a button that does not
  // belong here. It must stay ahead of the After calls below, or it would cancel those as well.
  Engine::Tweens::KillTarget(gameObject());

  switch (type) {
    case ShowType::SkinNonMax:
    case ShowType::MoneyNonMax:
      SetShown(_RootPresent.Get(), true);
      SetShownParent(_BtnVideo.Get(), true);
      // This wait is fixed at 1.5 s; the delay argument has no effect on the two NonMax layouts.
      After(DelaySecLater, [this] { SetShown(_BtnLater.Get(), true); });
      break;
    case ShowType::SkinMax:
      After(delay, [this] { SetShown(_Next.Get(), true); });
      break;
    case ShowType::MoneyMax: {
      // The label is filled in while _GetMoney is still hidden, hence the search that includes
      // inactive children.
      if (_GetMoney) {
        if (auto* label = _GetMoney->gameObject()->GetComponentInChildren<Engine::Text>(true))
          label->text = Engine::Format("{0}", _DataGame ? _DataGame->Bonus.MoneyReward : 0);
      }
      After(delay, [this] { SetShown(_Next.Get(), true); });
      After(delay, [this] {
        Engine::Transform* money = _GetMoney.Get();
        if (!money) return;
        money->gameObject()->SetActive(true);
        auto* canvas = money->GetComponentInParent<Engine::Canvas>(true);
        // The position is read when the wait ends, not when the layout is set. Without a canvas
        // the world x and y are used as they are.
        const Engine::Vector2 pos = canvas ? canvas->rootCanvas()->WorldToScreen(money->position())
                                           : Engine::Vector2(money->position());
        if (auto* coin = Game::Money::Coin::Get()) {
          // Brings back the coin display that OnOpened hid.
          coin->Show();
          coin->CreateCoin(pos, 30, 2.0f, nullptr);
        }
      });
      break;
    }
  }
}

}  // namespace Frostline::App::Presenter
