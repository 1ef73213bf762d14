/*
 * Builds small actor scenes in code, so a test needs no scene file. The constructor makes the game
 * controller and one shared tuning record, MakeCourse lays a path and MakeSkater assembles a
 * skater around that same record. The pointers handed back are plain handles for the test to read
 * and poke. Play comes last, because its frames run the start-up of what has been built by then.
 */
#pragma once
// A headless stage with a game controller, tuning data, a straight course and a skater built the
// way her template builds her: hub, controller, mover, input, damage receiver and trigger
// bookkeeping on a kinematic root; a model with an animator and a centre-of-gravity joint; an
// attack capsule; body and ground colliders; and a camera rig.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/actor/Collider.h"
#include "game/actor/Controller.h"
#include "game/actor/Damager.h"
#include "game/actor/DataActor.h"
#include "game/actor/Inputter.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attacker.h"
#include "game/actor/collision/Attribute.h"
#include "game/actor/collision/JointSetter.h"
#include "game/core/GameController.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Layer.h"
#include "game/foundation/Tag.h"
#include "support/WorldFixture.h"

namespace FrostlineTest {

class SkaterFixture : public WorldFixture {
 protected:
  using Provider = Frostline::App::Game::Actor::Provider;
  using DataActor = Frostline::App::Game::Actor::DataActor;
  using Lanesmith = Frostline::App::Game::Actor::Lanesmith;
  using Mover = Frostline::App::Game::Actor::Mover;
  using GameController = Frostline::App::Manager::GameController;

  // Non-owning handles to the parts a test reads. They are null until MakeSkater fills them and
  // must not be used after the skater is destroyed.
  struct Skater {
    Engine::GameObject* root = nullptr;
    Provider* hub = nullptr;
    Mover* mover = nullptr;
    DataActor* data = nullptr;
    Engine::Transform* model = nullptr;
    Engine::CapsuleCollider* attack = nullptr;
    Engine::Transform* rig = nullptr;
  };

  SkaterFixture() {
    // The mode is static and decides the controller's opening status, so it is set before the
    // controller exists.
    GameController::GameMode = Frostline::App::GameMode::Default;
    game_ = Engine::GameObject::Create("GameController")->AddComponent<GameController>();
    data_ = std::make_shared<Frostline::Data::DataGame>();
    auto& p = data_->Player;
    // The scenario test turns frames into metres with this 5 (frames / 60 * 5), so a new value
    // here must be carried over there.
    p.MoveSpeed = 5.0f;
    p.AddSpeed = 1.0f;
    p.SpeedMax = 8.0f;
    p.BonusMoveSpeed = 3.0f;
    p.BonusAddSpeed = 0.5f;
    p.BonusSpeedMax = 4.0f;
    p.SpinNum = 3;
    p.SpinTimer = 1.0f;
    p.SpinAddTimer = 0.5f;
    p.SpinAddNum = 2.0f;
    p.SpinSpeed = 360.0f;
    p.KnockBackSec = 0.5f;
    p.KnockBackDistance = 2.5f;
    p.KnockBackHeight = 0.3f;
    p.KnockBackSpeedUpSec = 0.5f;
    p.GoalJumpSec = 0.5f;
  }

  // Anchors on the z axis from 0 up to length. Straight(80) gives nine, so index 2 lies at z = 20
  // and index 5 at z = 50, which is how a fork names its ends. A length that is no multiple of
  // step stops short: 25 gives 0, 10 and 20. The step must be above zero or the loop does not end.
  static std::vector<Engine::Vector3> Straight(float length, float step = 10.0f) {
    std::vector<Engine::Vector3> a;
    // The small margin keeps the last anchor when repeated adding of step lands a little above
    // length.
    for (float z = 0.0f; z <= length + 1e-3f; z += step) a.emplace_back(0.0f, 0.0f, z);
    return a;
  }

  // Makes a main course or, with road off and the main course as parent, a side path. The caller
  // still has to mark the side path as a branch and enter it in the main course's _Branches.
  Lanesmith* MakeCourse(const std::string& name, std::vector<Engine::Vector3> anchors, bool road = true,
                        Engine::Transform* parent = nullptr) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    // The path gets its anchors before the Lanesmith is added, so the Lanesmith finds a finished
    // path on its object.
    go->AddComponent<Engine::PathCreator>()->SetBezierPath(Engine::BezierPath(std::move(anchors)));
    if (road) go->AddComponent<Engine::RoadMeshCreator>();
    return go->AddComponent<Lanesmith>();
  }

  // Takes the layer by name and looks its number up, so the parts below state the layer they
  // belong to without fixed numbers.
  Engine::GameObject* Child(Engine::GameObject* parent, const char* name,
                            std::string_view layer = "Default") {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->SetLayer(Frostline::App::Layer::Number(layer));
    return go;
  }

  Skater MakeSkater() {
    namespace Actor = Frostline::App::Game::Actor;
    namespace Collision = Frostline::App::Game::Collision;
    Skater s;
    s.root = Engine::GameObject::Create("Skater");
    s.root->SetTag(std::string(Frostline::App::Tag::Player));
    // The root stays inactive while parts are added, so that they come alive together on a
    // complete skater. Anything new belongs between this line and the activation at the end.
    s.root->SetActive(false);
    s.root->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    s.root->AddComponent<Collision::Attribute>()->_Attrs = {Collision::Attr::Player};
    s.hub = s.root->AddComponent<Provider>();
    // The hub needs the tuning record before the activation below, since the components beside it
    // work from the hub.
    s.hub->_DataGame = data_;
    s.root->AddComponent<Actor::Controller>();
    s.mover = s.root->AddComponent<Mover>();
    s.root->AddComponent<Actor::Inputter>();
    s.root->AddComponent<Actor::Damager>();
    s.root->AddComponent<Actor::Collider>();

    Engine::GameObject* model = Child(s.root, "Model");
    model->AddComponent<Engine::Animator>();
    Child(model, "Hips")->AddComponent<Collision::JointSetter>();
    s.model = model->transform();

    Engine::GameObject* attack = Child(s.root, "Attack", Frostline::App::Layer::Attack);
    s.attack = attack->AddComponent<Engine::CapsuleCollider>();
    s.attack->SetIsTrigger(true);
    s.attack->SetRadius(0.3f);
    s.attack->SetDirection(2);
    s.attack->SetCenter({0.0f, 0.5f, 0.0f});
    attack->AddComponent<Collision::Attacker>();
    Engine::GameObject* body = Child(s.root, "Body", Frostline::App::Layer::Body);
    auto* bodyCollider = body->AddComponent<Engine::CapsuleCollider>();
    bodyCollider->SetIsTrigger(true);
    bodyCollider->SetCenter({0.0f, 0.8f, 0.0f});
    Child(s.root, "Ground", Frostline::App::Layer::Ground)
        ->AddComponent<Engine::BoxCollider>()
        ->SetIsTrigger(true);

    Engine::GameObject* rig = Child(s.root, "CameraRig");
    Engine::GameObject* cam = Child(rig, "Camera");
    cam->SetTag(std::string(Frostline::App::Tag::Camera));
    cam->AddComponent<Engine::Camera>();
    s.rig = rig->transform();

    s.root->SetActive(true);
    // Asked for only after activation, when the hub and the components around it are live.
    s.data = s.hub->GetData<DataActor>();
    return s;
  }

  // The skater starts: one frame for Start and Fine, then play.
  void Play() {
    // Two frames also take the controller from Init to Top, as GameStateTest checks, so Play
    // follows a finished start-up.
    Step(2);
    game_->SetStatus(Frostline::App::GameStatus::Play);
  }

  GameController* game_ = nullptr;
  // Change values here before MakeSkater to give a test its own tuning.
  std::shared_ptr<Frostline::Data::DataGame> data_;
};

}  // namespace FrostlineTest
