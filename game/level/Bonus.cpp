/*
 * Runs the bonus stage's opening by reacting to the game controller's status. Start shows the
 * screen and subscribes; the accepted try-it click sets BonusWait, whose subscription calls
 * OnWait, and that waits for a fresh touch or confirm key to set Play. The fade and MoveAside run
 * alongside this wait, so play can begin before they finish. Complete then hides the set root, and
 * NewCostume closes the screen.
 */
#include "game/shell/KeyNavigator.h"
#include "game/level/Bonus.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/shell/ButtonExtension.h"
#include "game/shell/PresentGauge.h"
#include "game/shell/UIManager.h"

namespace Frostline::App::Presenter {

namespace {
// First ends the stream at the first match, so each reaction built on this runs at most once per
// subscription.
Engine::Observable<GameStatus> FirstStatus(Manager::GameController& game, GameStatus status) {
  return game.OnStatusObservable().Where([status](GameStatus s) { return s == status; }).First();
}
}  // namespace

void Bonus::Start() {
  Manager::GameController* game = Instance::game();
  bonus_ = Instance::GameMode() == GameMode::Bonus;
  // bonus_ is set before this exit, so IsBonusMode answers correctly even without a controller. In
  // ordinary mode no subscription is made.
  if (!bonus_ || !game) return;

  anim_.Reset(GetComponentInChildren<Engine::Animator>(true));
  ShowTapPrompt(false);
  Open();
  readyAt_ = Engine::Time::unscaledTime() + AnimSec();

  if (Engine::Button* btn = _BtnTryIt.Get()) {
    // The screen can come up under a finger that meant the screen before (a result with no next
    // button goes straight on to it): only a press that began once the screen was up counts.
    Ext::ButtonExtension::ClickObservable(*btn)
        .Where([this](Engine::Unit) {
          // This test stands before First, so a refused early click does not use up the one click
          // that First lets through. With readyAt_ at 10.3, a press at 10.2 is refused even if
          // released at 10.5.
          const Engine::EventSystem* events = Engine::EventSystem::current();
          return !events || events->pointer().clickTime >= readyAt_;
        })
        .First()
        .Subscribe([] {
          if (Manager::GameController* g = Instance::game()) g->SetStatus(GameStatus::BonusWait);
        })
        .AddTo(*this);
  }
  FirstStatus(*game, GameStatus::BonusWait).Subscribe([this](GameStatus) { OnWait(); }).AddTo(*this);
  FirstStatus(*game, GameStatus::Complete)
      .Subscribe([this](GameStatus) {
        if (Engine::RectTransform* root = _SetRoot.Get()) root->gameObject()->SetActive(false);
      })
      .AddTo(*this);
  FirstStatus(*game, GameStatus::NewCostume).Subscribe([this](GameStatus) { Close(); }).AddTo(*this);
}

void Bonus::OnWait() {
  // The touch that pressed the try-it button is not the one that starts the run, even when its
  // press and release fall into the frame that armed the run.
  const int64_t armed = Engine::Time::frameCount();
  Engine::Rx::EveryUpdate()
      .Where([armed](int64_t) {
        // When the run is armed in frame 500, frame 501 is the first that can start it.
        if (Engine::Time::frameCount() <= armed) return false;
        const Manager::UIManager* ui = Instance::ui();
        // A refused touch is not kept for later: the button reads as down only in the frame it is
        // pressed, so a new press is needed once the control is let go.
        if (ui && ui->IsOperation()) return false;
        const Manager::GameController* game = Instance::game();
        if (!game || game->IsOverrideScene) return false;
        return Engine::Input::GetMouseButtonDown(0) || Presenter::KeyNavigator::ScreenConfirmed();
      })
      .First()
      .Subscribe([this](int64_t) {
        ShowTapPrompt(false);
        if (Manager::GameController* game = Instance::game()) game->SetStatus(GameStatus::Play);
      })
      .AddTo(*this);
  ShowTapPrompt(true);

  // An enabled animator could keep writing over the values that the tweens below change.
  if (Engine::Animator* anim = anim_.Get()) anim->SetEnabled(false);
  Engine::CanvasGroup* screen = _StartScreen.Get();
  // Without a start screen there is no fade whose completion would call MoveAside, so the moves
  // begin at once.
  if (!screen) {
    MoveAside();
    return;
  }
  Engine::Ref<Engine::CanvasGroup> group(screen);
  Engine::Tweens::To<float>(
      [group] {
        const Engine::CanvasGroup* g = group.Get();
        return g ? g->alpha : 0.0f;
      },
      [group](const float& a) {
        if (Engine::CanvasGroup* g = group.Get()) g->alpha = a;
      },
      0.0f, FadeSec)
      .SetEase(Engine::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this] { MoveAside(); });
}

void Bonus::ShowTapPrompt(bool on) {
  if (Engine::RectTransform* prompt = _TapPrompt.Get()) prompt->gameObject()->SetActive(on);
}

void Bonus::MoveAside() {
  if (Engine::RectTransform* root = _SetRoot.Get()) {
    // Local positions are relative to the parent, so the root lands on the marker only if both
    // share the same parent space.
    if (Engine::RectTransform* to = _MovePos.Get())
      Engine::Tweens::LocalMove(*root, to->localPosition(), MoveSec).SetEase(Engine::Ease::OutCubic);
  }
  if (Engine::RectTransform* box = _PresentBox.Get()) {
    Engine::Ref<Engine::RectTransform> ref(box);
    Engine::Tweens::To<Engine::Vector2>(
        [ref] {
          const Engine::RectTransform* r = ref.Get();
          return r ? r->anchoredPosition : Engine::Vector2(0.0f);
        },
        [ref](const Engine::Vector2& p) {
          if (Engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition(p);
        },
        _PresentBoxMovePos, MoveSec)
        .SetEase(Engine::Ease::OutCubic)
        .SetLink(*box);
    Engine::Tweens::Scale(*box, _PresentBoxMoveScale, MoveSec).SetEase(Engine::Ease::OutCubic);
  }
  // The fade changes only alpha; these flags are what stop the invisible screen from taking
  // touches meant for the run.
  if (Engine::CanvasGroup* screen = _StartScreen.Get()) {
    screen->interactable = false;
    screen->blocksRaycasts = false;
  }
  if (PresentGauge* gauge = _PresentGauge.Get()) gauge->MoveScreen(PresentGauge::ShowType::Top, MoveSec);
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::Bonus)
