#pragma once
// The hub of an actor (the skater or an enemy): finds and holds the actor's parts, holds its
// run-time record and owns its four channels: vitality, status, action and events. The actor's
// other components and the level's gimmicks reach the actor only through it.
//
// The channels exist from construction, so other components may subscribe in their own Awake in
// any order. The actor's controller assigns Data in its Awake; everyone else fetches it in Start.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/actor/Action.h"
#include "game/actor/DataBase.h"
#include "game/actor/Event.h"
#include "game/actor/Status.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataSkin.h"

namespace Frostline::App::Game::Actor {

class Provider : public Engine::Behaviour {
 public:
  static constexpr int DefaultVitality = 1;

  Provider();
  ~Provider() override;

  // --- Authored ----------------------------------------------------------------------------------
  FL_FIELDS(_DataGame, _DataSkin)
  std::shared_ptr<const Frostline::Data::DataGame> _DataGame;
  std::shared_ptr<const Frostline::Data::DataSkin> _DataSkin;

  // --- Parts, found when the hub is created ------------------------------------------------------
  Engine::Ref<Engine::Rigidbody> Rigid;          // on the hub's own object
  Engine::Ref<Engine::Rigidbody2D> Rigid2D;      // on the hub's object or a parent
  Engine::Ref<Engine::Collider> ColliderGround;  // first descendant collider on layer "Ground"
  Engine::Ref<Engine::Collider> ColliderBody;    // ... on "Body"
  Engine::Ref<Engine::Collider> ColliderAttack;  // ... on "Attack"
  Engine::Ref<Engine::Animator> Anim;            // first descendant animator (again after a costume change)
  Engine::Ref<Engine::Renderer> Renderer;        // first descendant mesh renderer

  // --- State -------------------------------------------------------------------------------------
  bool IsPlayable = false;  // exactly while the game status is Play
  float MoveSpeed = 0.0f;   // spare; the skater does not read it
  std::vector<Engine::Ref<Engine::Collider>> ContactTriggerColliders;  // triggers the actor stands in
  std::shared_ptr<DataBase> Data;
  int Attr = 0;  // mask of the attribute component on the hub's object
  bool Is3D = false;

  // --- Data --------------------------------------------------------------------------------------
  const std::shared_ptr<const Frostline::Data::DataGame>& DataGame() const { return _DataGame; }
  const std::shared_ptr<const Frostline::Data::DataSkin>& DataSkin() const { return _DataSkin; }
  // The skater's tuning values (the Player section of the game data); defaults without an asset.
  const Frostline::Data::DataGame::PlayerData& DataParam() const;
  // Data as a T, or null when it is another kind of record.
  template <class T>
  T* GetData() const {
    return dynamic_cast<T*>(Data.get());
  }

  // --- Channels ----------------------------------------------------------------------------------
  void SetVitality(int value) { vitality_.SetValue(value); }
  void AddVitality(int value) { vitality_.SetValue(vitality_.Value() + value); }
  int Vitality() const { return vitality_.Value(); }
  Engine::Observable<int> OnVitalityObservable() const { return vitality_; }

  void SetStatus(Actor::Status status) { status_.SetValue(status); }
  Actor::Status Status() const { return status_.Value(); }
  Engine::Observable<Actor::Status> OnStatusObservable() const { return status_; }

  void SetAction(Actor::Action action) { action_.SetValue(action); }
  Actor::Action Action() const { return action_.Value(); }
  Engine::Observable<Actor::Action> OnActionObservable() const { return action_; }

  void SetEvent(Actor::Event event) { event_.OnNext(event); }
  Engine::Observable<Actor::Event> OnEventObservable() const { return event_; }

 protected:
  void Awake() override;

 private:
  void FindAnimator(Engine::GameObject* model);

  Engine::ReactiveProperty<int> vitality_{DefaultVitality};
  Engine::ReactiveProperty<Actor::Status> status_{Actor::Status::Init};
  Engine::ReactiveProperty<Actor::Action> action_{Actor::Action::None};
  Engine::Subject<Actor::Event> event_;
};

}  // namespace Frostline::App::Game::Actor
