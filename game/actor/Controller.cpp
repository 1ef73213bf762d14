/*
 * Awake creates the skater's shared record and wires a chain of subscriptions: the game status
 * drives her status, vitality at or below zero sets Dead, and Dead sets GameOver. Hub events reach
 * OnEvent, which counts pose successes and starts, extends or ends the spin in the record. Update
 * drains the spin's timers and raises SpinEnd, which comes back through OnEvent to clear the spin.
 */
#include "game/actor/Controller.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"
#include "game/actor/DataActor.h"
#include "game/actor/ISkinChange.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/JointSetter.h"
#include "game/core/GameController.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"

namespace Frostline::App::Game::Actor {

Controller::Controller() = default;
Controller::~Controller() = default;

void Controller::Awake() {
  hub_ = GetComponent<Provider>();
  Provider* hub = hub_.Get();
  if (!hub) return;
  data_ = std::make_shared<DataActor>();
  hub->Data = data_;
  levelupHash_ = Engine::Animator::StringToHash("IsLevelup");

  Manager::GameController* game = Instance::game();
  game->OnStatusObservable()
      .Subscribe([this](GameStatus s) {
        Provider* h = hub_.Get();
        if (!h) return;
        if (s == GameStatus::Init) h->SetStatus(Status::Init);
        h->IsPlayable = s == GameStatus::Play;
      })
      .AddTo(*this);
  hub->OnStatusObservable()
      .Where([](Status s) { return s == Status::Init; })
      .DelayFrame(1)
      .Subscribe([this] {
        if (Provider* h = hub_.Get()) h->SetStatus(Status::Fine);
      })
      .AddTo(*this);
  hub->OnStatusObservable()
      .Where([](Status s) { return s == Status::Dead; })
      .Subscribe([] { Instance::game()->SetStatus(GameStatus::GameOver); })
      .AddTo(*this);
  hub->OnVitalityObservable()
      .Where([](int v) { return v <= 0; })
      .Subscribe([this] {
        if (Provider* h = hub_.Get()) h->SetStatus(Status::Dead);
      })
      .AddTo(*this);
  hub->OnEventObservable().Subscribe([this](Event e) { OnEvent(e); }).AddTo(*this);

  // The record must exist by now, because FindJoint writes to it unchecked.
  FindJoint(gameObject());
  if (ISkinChange* skin = GetComponentInChildren<ISkinChange>(true)) {
    skin->OnChange().Subscribe([this](Engine::GameObject* const& model) { FindJoint(model); }).AddTo(*this);
  }
}

void Controller::FindJoint(Engine::GameObject* model) {
  using Collision::JointSetter;
  Engine::Transform* joint =
      model ? JointSetter::GetJoint(*model, JointSetter::JointName::CenterOfGravity) : nullptr;
  // A null model, or one without the joint, falls back to a search from her own object. If that
  // fails too, JointCoG becomes null, so readers have to check it.
  if (!joint) joint = JointSetter::GetJoint(*gameObject(), JointSetter::JointName::CenterOfGravity);
  data_->JointCoG = joint;
}

void Controller::OnEvent(Event e) {
  Provider* hub = hub_.Get();
  if (!hub || !data_) return;
  const auto& p = hub->DataParam();
  DataActor& d = *data_;
  switch (e) {
    case Event::PoseSuccessRewarded:
      // Rewards during a spin neither count nor fire the level-up trigger.
      if (d.IsSpin) return;
      d.PoseSuccessCount += 1;
      if (d.PoseSuccessCount >= p.SpinNum) {
        // The flag and both timers are set before Spin is sent, so its observers find the record
        // already in the spin state.
        d.IsSpin = true;
        d.SpinTimer = d.SpinTotalTimer = p.SpinTimer;
        hub->SetEvent(Event::Spin);
      }
      FireLevelup();
      break;
    case Event::Diamond:
      d.PoseSuccessCount += 1;
      break;
    case Event::Heart:
      if (!d.IsSpin) return;
      d.SpinAddNum += 1;
      // With a threshold of 3, the third heart resets the count and adds SpinAddTimer. The cap is
      // SpinTimer: a total of 4 plus 2 becomes 5 when SpinTimer is 5.
      if (static_cast<float>(d.SpinAddNum) >= p.SpinAddNum) {
        d.SpinAddNum = 0;
        d.SpinTotalTimer = std::min(d.SpinTotalTimer + p.SpinAddTimer, p.SpinTimer);
      }
      break;
    case Event::SpinEnd:
      d.IsSpin = false;
      d.PoseSuccessCount = 0;
      if (hub->Anim) hub->Anim->transform()->SetLocalRotation(Engine::Quat::identity);
      break;
    default:
      break;
  }
}

void Controller::FireLevelup() {
  // The animator is kept after the first find and searched for again while the reference is empty.
  if (!cameraSearched_ || !cameraAnim_) {
    cameraSearched_ = true;
    if (Engine::GameObject* cam = Engine::GameObject::FindWithTag(Tag::Camera)) {
      Engine::Animator* a = cam->GetComponent<Engine::Animator>();
      cameraAnim_ = a ? a : cam->GetComponentInParent<Engine::Animator>(true);
    }
  }
  if (Engine::Animator* a = cameraAnim_.Get()) a->SetTrigger(levelupHash_);
}

void Controller::Update() {
  Provider* hub = hub_.Get();
  // The spin's time stands still while her action is anything but Move.
  if (!hub || !data_ || !data_->IsSpin || hub->Action() != Action::Move) return;
  // Time added by hearts (the total's excess over the main timer) drains first; then the two
  // are lowered in alternate frames.
  DataActor& d = *data_;
  const float dt = Engine::Time::deltaTime();
  if (d.SpinTimer < d.SpinTotalTimer) {
    d.SpinTotalTimer -= dt;
  } else {
    d.SpinTimer -= dt;
  }
  // Keeps the main timer at or below the total, so a total of zero means both have run out. From 2
  // and 2 with 0.5 s frames, the pair goes to 1.5 and 2, then 1.5 and 1.5.
  d.SpinTimer = std::min(d.SpinTimer, d.SpinTotalTimer);
  if (d.SpinTotalTimer <= 0.0f) hub->SetEvent(Event::SpinEnd);
}

}  // namespace Frostline::App::Game::Actor

FL_TYPE(Frostline::App::Game::Actor::Controller)
