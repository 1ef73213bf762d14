/*
 * Start finds the hub and the engine animator, then subscribes to the hub's action, event and
 * status streams, which mostly fire one-off triggers. Update writes the continuous values by
 * polling the data objects. Both go through params_, which Bind rebuilds whenever the model
 * changes, so the subscriptions made once in Start keep working on the new animator.
 */
#include "game/actor/Animator.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "game/actor/DataActor.h"
#include "game/actor/ISkinChange.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Game::Actor::Animator)

namespace Frostline::App::Game::Actor {

Animator::Parameters::Parameters(Engine::Animator* anim)
    : Speed(anim, "Speed", 0.0f),
      Pose(anim, "Pose", 0.0f),
      IsComplete(anim, "IsComplete", trigger{}),
      IsSpin(anim, "IsSpin", false),
      PoseNum(anim, "PoseNum", 0),
      IsJump(anim, "IsJump", trigger{}),
      IsDown(anim, "IsDown", trigger{}),
      IsGoalJump(anim, "IsGoalJump", trigger{}),
      IsMove(anim, "IsMove", trigger{}),
      PoseSet(anim, "PoseSet", 0.0f),
      IsCombo(anim, "IsCombo", trigger{}) {}

void Animator::Bind(Engine::Animator* anim) {
  anim_ = anim;
  // Replaces the whole set, so the parameters start from their initial values again. PoseSet is
  // then sent anew, because Update never writes it.
  params_.emplace(anim);
  if (const Manager::GameController* game = Instance::game())
    params_->PoseSet.Set(static_cast<float>(game->PoseSet));
}

void Animator::Start() {
  hub_ = GetComponent<Provider>();
  if (hub_) {
    Bind(hub_->Anim.Get());
  } else {
    // A second animated model under the actor: its hub is above, its animator below.
    secondModel_ = true;
    hub_ = GetComponentInParent<Provider>();
    Bind(GetComponentInChildren<Engine::Animator>());
  }
  // Bind has already run, so params_ exists even without a hub; IsActiveFrame then keeps Update
  // from going further.
  if (!hub_) return;
  data_ = hub_->Data.get();
  actor_ = hub_->GetData<DataActor>();

  // First ends this subscription after one Move. If the model changes later, Update sends IsMove
  // instead, guided by moved_.
  hub_->OnActionObservable()
      .Where([](Action a) { return a == Action::Move; })
      .First()
      .Subscribe([this] {
        params_->IsMove.Set(trigger{});
        moved_ = true;
      })
      .AddTo(*this);

  const Manager::GameController* game = Instance::game();
  params_->Pose.Set(actor_ ? actor_->PoseRate : 0.0f);
  params_->PoseNum.Set(game ? game->PoseNum : 0);

  hub_->OnEventObservable()
      .Subscribe([this](Event e) {
        // A rewarded pose causes no jump during a spin. With no DataActor the spin test is skipped
        // and the jump is always triggered.
        if (e == Event::PoseSuccessRewarded && !(actor_ && actor_->IsSpin)) params_->IsJump.Set(trigger{});
        if (e == Event::SpinEnd) params_->IsJump.Reset();
      })
      .AddTo(*this);
  hub_->OnActionObservable()
      .Subscribe([this](Action a) {
        if (a == Action::Damage2) params_->IsDown.Set(trigger{});
        if (a == Action::GoalJump) params_->IsGoalJump.Set(trigger{});
        if (a == Action::Combo) params_->IsCombo.Set(trigger{});
      })
      .AddTo(*this);
  // Update stops writing Speed once the status is no longer Fine, so without this the last speed
  // would stay on the animator.
  hub_->OnStatusObservable()
      .Where([](Status s) { return s == Status::Dead; })
      .Subscribe([this] { params_->Speed.Set(0.0f); })
      .AddTo(*this);
  if (Instance::game()) {
    Instance::game()
        ->OnStatusObservable()
        .Where([this](GameStatus s) { return s == GameStatus::Complete && hub_->Status() == Status::Fine; })
        .Subscribe([this] { params_->IsComplete.Set(trigger{}); })
        .AddTo(*this);
  }
  if (auto* skin = GetComponentInChildren<ISkinChange>(true)) {
    skin->OnChange().Subscribe([this](Engine::GameObject* model) { OnModelChanged(model); }).AddTo(*this);
  }
}

void Animator::OnModelChanged(Engine::GameObject*) {
  Bind(secondModel_ ? GetComponentInChildren<Engine::Animator>() : hub_->Anim.Get());
  // The new animator has not had IsMove yet; clearing this makes the next active Update send it.
  moved_ = false;
}

bool Animator::IsActiveFrame() const {
  if (!hub_ || !hub_->IsPlayable || hub_->Status() != Status::Fine) return false;
  const Action a = hub_->Action();
  return a == Action::Move || a == Action::Damage || a == Action::Combo || a == Action::GoalJump;
}

void Animator::Update() {
  if (!params_) return;
  // An enemy stops walking in Attack or None, actions outside the active set: its "Speed" follows
  // MoveRate in every playable frame, so its walk ends when it stops.
  if (!actor_ && hub_ && hub_->IsPlayable && hub_->Status() == Status::Fine)
    params_->Speed.Set(data_ ? data_->MoveRate : 0.0f);
  if (!IsActiveFrame()) return;
  if (!moved_) {
    params_->IsMove.Set(trigger{});
    moved_ = true;
  }
  params_->Speed.Set(data_ ? data_->MoveRate : 0.0f);
  params_->Pose.Set(actor_ ? actor_->PoseRate : 0.0f);
  // Sent only on a change. After a rebind the stored value is false again, so a spin in progress
  // is sent to the new model.
  if (actor_ && actor_->IsSpin != params_->IsSpin.Value) params_->IsSpin.Set(actor_->IsSpin);
}

}  // namespace Frostline::App::Game::Actor
